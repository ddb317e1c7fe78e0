/*
 * Runs choosePrintForm end to end against seeded form tables and a PresetPrompt, because the call
 * reads the forms from the default database and reports through that prompt. driveChoice is primed
 * with the form to pick, where 0 picks nothing, and fills a Shown record with what the choice
 * dialog displayed. The checks cover which forms of a group are listed and how a chosen number is
 * returned. They also cover when the number is written back into an optional print-form field,
 * where the dialog opens relative to an anchor widget, and what is reported when the form table is
 * gone.
 */
#include "masterdata/ui/PrintFormChoice.h"

#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "masterdata/PrintFormField.h"
#include "masterdata/ui/TF_DbSelect.h"
#include "PrintFormChoiceDriver.h"
#include "SelectionTables.h"
#include "support/PresetPrompt.h"

#include <QPushButton>

using namespace tekvora::masterdata;
using tekvora::db::SortGridView;
using tekvora::test::driveChoice;
using tekvora::test::Shown;
using tekvora::test::whenModal;

namespace {

/// An editor's record with its print-form field.
class RecordField : public PrintFormField
{
public:
    explicit RecordField(int form) : value(form) {}
    int formNumber() const override { return value; }
    // Each store is logged as the number plus " posted" when post is set, so a test can compare
    // the exact writes: setFormNumber(16900, true) logs "16900 posted".
    void setFormNumber(int form, bool post) override
    {
        value = form;
        stores << QStringLiteral("%1%2").arg(form).arg(post ? " posted" : "");
    }

    // Holds the last stored form, so formNumber reports what a store left behind.
    int value;
    QStringList stores;
};

// Seeds forms around group 16000. The two entries passed false are regrouped from their number
// during the choice: 16150 goes into 16000 and 17250 into 17000. 17200 keeps its stored group
// 16000 although its number lies in 17000.
void addForms(tekvora::test::SelectionTables &tables)
{
    tables.addForm(15100, true, 15000, "Objektliste");
    tables.addForm(16100, true, 16000, "Objekt-Tätigkeiten");
    tables.addForm(16150, false, 0, "Eigene Tätigkeitsliste");
    tables.addForm(16900, true, 16000, "Etiketten Tätigkeiten");
    tables.addForm(17200, true, 16000, "Etiketten Objekte"); // shipped in the group of the lists
    tables.addForm(17250, false, 16000, "Eigene Objektetiketten");
}

} // namespace

class TestPrintFormChoice : public QObject
{
    Q_OBJECT

private slots:
    // 16500 selects group 16000. The list holds the three forms stored there plus 16150, which
    // joins after being regrouped by its number. 17250 drops out because its number moves it to
    // 17000.
    void listsTheGroupWithTheUsersForms()
    {
        tekvora::test::SelectionTables tables;
        addForms(tables);
        tekvora::test::PresetPrompt prompt;
        Shown shown;
        // Nothing is picked and no field is passed, so the call must return 0.
        driveChoice(shown, 0);
        QCOMPARE(choosePrintForm(tekvora::db::database(), nullptr, nullptr, 16500, false, prompt), 0);
        QCOMPARE(shown.forms, (QList<int>{16100, 16150, 16900, 17200}));
        QCOMPARE(shown.caption, QStringLiteral("Druckformular-Auswahl"));
        QCOMPARE(shown.gridHeight, 140);
        // The regrouping is written to the table as a side effect of the choice, so the stored
        // groups can be read back afterwards.
        QCOMPARE(tables.selectGroup(17250), 17000);
        QCOMPARE(tables.selectGroup(17200), 16000);
    }

    // The field always starts at 16150. A cancel returns the field's form unchanged. A pick
    // different from it is stored, passing post along. A pick equal to it is not stored again.
    void result_data()
    {
        QTest::addColumn<bool>("withField");
        QTest::addColumn<int>("choose");
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("stores");
        QTest::addRow("cancelled without field") << false << 0 << false << 0 << QStringList();
        QTest::addRow("cancelled with field") << true << 0 << false << 16150 << QStringList();
        QTest::addRow("chosen without field") << false << 16900 << false << 16900 << QStringList();
        QTest::addRow("new form into the field") << true << 16900 << false << 16900 << QStringList{"16900"};
        QTest::addRow("new form posted") << true << 16900 << true << 16900 << QStringList{"16900 posted"};
        QTest::addRow("same form left alone") << true << 16150 << true << 16150 << QStringList();
    }

    void result()
    {
        QFETCH(bool, withField);
        QFETCH(int, choose);
        QFETCH(bool, post);
        tekvora::test::SelectionTables tables;
        addForms(tables);
        tekvora::test::PresetPrompt prompt;
        RecordField field(16150);
        Shown shown;
        driveChoice(shown, choose);
        QTEST(choosePrintForm(tekvora::db::database(), nullptr, withField ? &field : nullptr, 16000, post, prompt),
              "result");
        QTEST(field.stores, "stores");
        // The dialog opens on the field's form when there is one, otherwise on 16100, the first
        // form of group 16000.
        QCOMPARE(shown.current, withField ? 16150 : 16100);
    }

    // The button sits at the window's client top-left, so expected is the frame position for a
    // button exactly at anchorAt. That is 420 left of its x, clamped at 0, and 30 (the button
    // height) below its y: (500,100) gives (80,130).
    void opensBelowTheAnchor_data()
    {
        QTest::addColumn<QPoint>("anchorAt");
        QTest::addColumn<QPoint>("expected");
        QTest::addRow("420 to the left") << QPoint(500, 100) << QPoint(80, 130);
        QTest::addRow("not past the left edge") << QPoint(100, 100) << QPoint(0, 130);
    }

    void opensBelowTheAnchor()
    {
        QFETCH(QPoint, anchorAt);
        tekvora::test::SelectionTables tables;
        addForms(tables);
        tekvora::test::PresetPrompt prompt;
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(anchorAt.x(), anchorAt.y(), 200, 100);
        auto *anchor = new QPushButton("Drucken", &window);
        anchor->setGeometry(0, 0, 80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint anchorOnScreen = anchor->mapToGlobal(QPoint(0, 0));
        Shown shown;
        driveChoice(shown, 0);
        choosePrintForm(tekvora::db::database(), anchor, nullptr, 16000, false, prompt);
        QFETCH(QPoint, expected);
        // The real button position can differ from anchorAt, so that offset is added to expected
        // before comparing.
        QCOMPARE(shown.frame.topLeft(), expected + (anchorOnScreen - anchorAt));
    }

    // With QrFrmDef dropped the call reports once through the prompt and falls back to the field's
    // form 15100.
    void missingFormTableIsReported()
    {
        tekvora::test::SelectionTables tables;
        tables.exec("DROP TABLE QrFrmDef");
        tekvora::test::PresetPrompt prompt;
        RecordField field(15100);
        QCOMPARE(choosePrintForm(tekvora::db::database(), nullptr, &field, 15000, true, prompt), 15100);
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY(prompt.shown.first().startsWith("! Die Druckformulare können nicht gelesen werden."));
    }
};

QTEST_MAIN(TestPrintFormChoice)
#include "TestPrintFormChoice.moc"
