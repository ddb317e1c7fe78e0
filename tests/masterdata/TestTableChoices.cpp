/*
 * Drives five record-choosing dialogs through runChoice over tables filled by fill. Each data row
 * is run twice: first a handler reads the dialog's window title and rejects it, which checks the
 * cancel result, the caption and the sort field written back through sortField; then a handler
 * moves the grid to its last row and accepts, which checks that row's key. The PresetPrompt must
 * stay empty over both calls.
 */
#include "masterdata/ui/TableChoices.h"

#include "masterdata/ui/TF_DbSelect.h"
#include "db/ui/SortGridView.h"
#include "support/ModalDialog.h"
#include "SelectionTables.h"
#include "support/PresetPrompt.h"

#include <QHeaderView>
#include <QPushButton>

using namespace tekvora::masterdata;
using tekvora::db::SortGridView;
using tekvora::test::whenModal;

namespace {

enum class Choice { Site, SiteFrom, Employee, Activity, Interval };

// Every chooser gets the same placement and the caller's sortField by reference, so the test can
// read back the field the dialog sorted by. The -1 after the switch is reached only for a value
// outside Choice.
int runChoice(Choice choice, int preselected, QString &sortField, tekvora::app::UserPrompt &prompt)
{
    const ChoicePlacement placement{160, 20, 30};
    switch (choice) {
    case Choice::Site:
        return chooseSite(tekvora::db::database(), preselected, placement, sortField, prompt);
    case Choice::SiteFrom:
        // Only sites with O_Nr below 100 pass, so of 10, 20 and 500 the last row is 20.
        return chooseSiteFrom(tekvora::db::database(), "Objekte", {"O_Nr < ?", {100}}, preselected, placement,
                              sortField, prompt);
    case Choice::Employee:
        // The filter drops the inactive employee 20, so the last row is 30.
        return chooseEmployee(tekvora::db::database(), {"P_Aktiv = ?", {1}}, preselected, placement, sortField, prompt);
    case Choice::Activity:
        return chooseActivity(tekvora::db::database(), preselected, placement, sortField, prompt);
    case Choice::Interval:
        return chooseExecutionInterval(tekvora::db::database(), preselected, placement, sortField, prompt);
    }
    return -1;
}

// The intervals have A_Sort out of AI_ID order: by A_Sort they run 2, 1, 3, so the last row of the
// interval dialog has AI_ID 3.
void fill(tekvora::test::SelectionTables &tables)
{
    tables.addSite(10, "Rathaus");
    tables.addSite(20, "Schule");
    tables.addSite(500, "Lager");
    tables.exec("INSERT INTO Personal (P_ID, P_Nr, P_Match, P_Name1, P_Vorname, P_Aktiv) VALUES (1, 10, 'MEIER', "
                "'Meier', 'Jens', 1), (2, 20, 'ALT', 'Alt', 'Rolf', 0),"
                " (3, 30, 'BAUER', 'Bauer', 'Eva', 1)");
    tables.exec("INSERT INTO Taetig (T_ID, T_Nr, T_Match, T_Gruppe) VALUES (1, 10, 'Fegen', 'Reinigung'), (2, 20, "
                "'Mähen', 'Garten')");
    tables.exec("INSERT INTO AusfIV (AI_ID, AI_Text, AI_Wochen, A_Sort) VALUES (1, 'wöchentlich', 1, 20), (2, "
                "'täglich', 0, 10), (3, 'monatlich', 4, 30)");
}

} // namespace

// Lets QTest store Choice in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Choice)

class TestTableChoices : public QObject
{
    Q_OBJECT

private slots:
    void choices_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("preselected");
        QTest::addColumn<int>("whenCancelled");
        QTest::addColumn<int>("lastRowKey");
        QTest::addColumn<QString>("sortField");
        // Here a cancelled choice yields 0; in every other row it yields the preselected key.
        QTest::addRow("site") << Choice::Site << "Objekt auswählen" << 20 << 0 << 500 << "O_Nr";
        QTest::addRow("site of a given table") << Choice::SiteFrom << "Objekt auswählen" << 20 << 20 << 20 << "O_Nr";
        QTest::addRow("active employee") << Choice::Employee << "Mitarbeiter auswählen" << 10 << 10 << 30 << "P_Nr";
        QTest::addRow("activity") << Choice::Activity << "Taetigkeit auswählen" << 20 << 20 << 20 << "T_Nr";
        // no column shows AI_ID, so the intervals come in their display order
        QTest::addRow("execution interval")
            << Choice::Interval << "Ausführungs-Intervall (Turnus) auswählen" << 1 << 1 << 3 << "A_Sort";
    }

    void choices()
    {
        QFETCH(Choice, choice);
        QFETCH(QString, caption);
        QFETCH(int, preselected);
        tekvora::test::SelectionTables tables;
        fill(tables);
        tekvora::test::PresetPrompt prompt;

        QString sortField;
        QString shownCaption;
        // The handler is set up before runChoice because the dialog runs modally inside that call.
        whenModal<TF_DbSelect>([&shownCaption](TF_DbSelect *dialog) {
            shownCaption = dialog->windowTitle();
            dialog->reject();
        });
        QTEST(runChoice(choice, preselected, sortField, prompt), "whenCancelled");
        QCOMPARE(shownCaption, caption);
        QTEST(sortField, "sortField");

        whenModal<TF_DbSelect>([](TF_DbSelect *dialog) {
            auto *grid = dialog->findChild<SortGridView *>("grid");
            // Selecting row rowCount() - 1 before accepting makes the call return the key of the
            // last row.
            grid->goToRow(grid->model()->rowCount() - 1);
            dialog->accept();
        });
        QTEST(runChoice(choice, preselected, sortField, prompt), "lastRowKey");
        QVERIFY(prompt.shown.isEmpty());
    }
};

QTEST_MAIN(TestTableChoices)
#include "TestTableChoices.moc"
