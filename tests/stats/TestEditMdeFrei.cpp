/*
 * Tests the TF_EditMdeFrei dialog, which lists the visits (MdeObj) of a period and the person
 * records (MdePJ) of the current visit, and saves edits with a reason. The cases cover where it
 * opens, how edits move end times and totals, refused input, a closed month, durations left as
 * shown, bulk deletes and double-click choices. PresetPrompt scripts the user: yes/no answers come
 * from its constructor list and reason texts from texts. It records the messages it showed,
 * prefixed ? for questions and ! for notices, and the reason prompts it asked.
 */
#include "StatsFixture.h"
#include "app/AppState.h"
#include "db/ui/SqlGridModel.h"
#include "records/MonthClose.h"
#include "stats/ui/TF_EditMdeFrei.h"
#include "support/PresetPrompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace tekvora::stats;
using tekvora::app::RecordNavigator;
using tekvora::test::PresetPrompt;
using tekvora::test::StatsFixture;

namespace {

// The whole of December 2026, the period every dialog here opens with.
const StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

void click(QWidget *dialog, const QString &navigator, RecordNavigator::Button which)
{
    // navObjekte is the navigator over the visits, navPersonen the one over the person records.
    dialog->findChild<RecordNavigator *>(navigator)->button(which)->click();
}

int column(tekvora::db::SqlGridModel *model, const QString &field)
{
    // Finds a field's column through the model's column list; returns -1 when the field is not in
    // it.
    for (int i = 0; i < model->columns().size(); ++i) {
        if (model->columns().at(i).field == field)
            return i;
    }
    return -1;
}

void type(tekvora::db::SqlGridModel *model, int row, const QString &field, const QString &text)
{
    // Goes through setData as an edit in the grid would, so the dialog's checks and pending-row
    // handling apply.
    QVERIFY(model->setData(model->index(row, column(model, field)), text));
}

} // namespace

class TestEditMdeFrei : public QObject
{
    Q_OBJECT

private slots:
    // hourMinuteFormat lives in the shared appState and the dialog reads it, so each test starts
    // from the decimal format.
    void init() { tekvora::app::appState().hourMinuteFormat = false; }
    void opensOnTheVisitPlacedUnderTheMainWindow();
    void editsKeepEndsAndTotals();
    void badInputIsRefused();
    void aClosedMonthKeepsItsRecords();
    void aDurationLeftAsShownKeepsItsValue_data();
    void aDurationLeftAsShownKeepsItsValue();
    void bulkDeletesAsk();
    void doubleClickChoices_data();
    void doubleClickChoices();
};

void TestEditMdeFrei::opensOnTheVisitPlacedUnderTheMainWindow()
{
    StatsFixture fx;
    fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.0, 1);
    const qint64 second = fx.addVisit(QStringLiteral("03.12.2026 08:00"), 1.25, 2);
    // The period reaches midnight of the following day: 00:00 is listed and 00:01 is not, which
    // makes three rows.
    fx.addVisit(QStringLiteral("01.01.2027 00:00"), 2.0, 3); // the day after the end is listed here
    fx.addVisit(QStringLiteral("01.01.2027 00:01"), 2.0, 4);
    fx.addPerson(second, QStringLiteral("03.12.2026 08:00"), 1.0, 0.5, 7, 2);
    QMainWindow main;
    main.setObjectName(QStringLiteral("TF_Tekvora"));
    main.setGeometry(10, 20, 1024, 800);
    PresetPrompt prompt;
    tekvora::app::appState().hourMinuteFormat = true;
    // hourMinuteFormat is set before the dialog is built, so the checkbox is on and 1.25 hours
    // show as 1:15.
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, second, kDecember, &main);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mde-Freie Erfassungen bearbeiten"));
    // Placed under the main window: its top moves from 20 to 52 and its height drops from 800 to
    // 768, which keeps the bottom edge at 820.
    QCOMPARE(dialog.geometry(), QRect(10, 52, 1024, 768));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edVon"))->text(), QStringLiteral("01.12.2026"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edBis"))->text(), QStringLiteral("31.12.2026"));
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbStundenformat"))->isChecked());
    QCOMPARE(dialog.visits()->rowCount(), 3);
    // The dialog opens on the given visit, row 1, and lists only that visit's person record.
    QCOMPARE(dialog.visitGrid()->currentIndex().row(), 1);
    QCOMPARE(dialog.visits()->index(1, 5).data().toString(), QStringLiteral(" 1:15 Std"));
    QCOMPARE(dialog.persons()->rowCount(), 1);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edTaetigkeitstext"))->text(),
             QStringLiteral("Fenster putzen"));
    QVERIFY(!(dialog.visits()->flags(dialog.visits()->index(0, 3)) & Qt::ItemIsEditable)); // "Beginn"
    QVERIFY(dialog.visits()->flags(dialog.visits()->index(0, 5)) & Qt::ItemIsEditable);    // "Dauer"

    // Narrowing the end to 02.12.2026 and applying leaves one visit and updates period().
    dialog.findChild<QLineEdit *>(QStringLiteral("edBis"))->setText(QStringLiteral("02.12.2026"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnAnwenden"))->click();
    QCOMPARE(dialog.visits()->rowCount(), 1);
    QCOMPARE(dialog.period(), (StatsPeriod{QDate(2026, 12, 1), QDate(2026, 12, 2)}));
}

void TestEditMdeFrei::editsKeepEndsAndTotals()
{
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5, 1, QStringLiteral("Haus"), 1.0, 1.0);
    fx.addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0);
    PresetPrompt prompt({true});
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, visit, kDecember, nullptr);
    tekvora::db::SqlGridModel *visits = dialog.visits();
    tekvora::db::SqlGridModel *persons = dialog.persons();

    // A save without a reason saves nothing and keeps the edit; each save asks once, offering earlier reasons.
    type(visits, 0, QStringLiteral("SC_Dauer"), QStringLiteral("2,0"));
    click(&dialog, QStringLiteral("navObjekte"), RecordNavigator::Post);
    // With no reason text queued the save is dropped: the end is still 09:30 and row 0 stays
    // pending.
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EndTime FROM MdeObj")).toString(),
             QStringLiteral("2026-12-02 09:30:00"));
    QCOMPARE(visits->pendingRow(), 0);
    prompt.texts << QStringLiteral("Karte vergessen") << QStringLiteral("Nachtrag") << QStringLiteral("Irrtum")
                 << QStringLiteral("Nachtrag");
    click(&dialog, QStringLiteral("navObjekte"), RecordNavigator::Post);
    // Once saved, the end follows the new duration: 08:00 plus 2.0 hours gives 10:00. The log row
    // names the reason, the dialog and the field.
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EndTime FROM MdeObj")).toString(),
             QStringLiteral("2026-12-02 10:00:00"));
    QCOMPARE(fx.value(QStringLiteral("SELECT KR_Grund || '|' || KR_Quelle || '|' || KR_Feld FROM Korrektur "
                                     "ORDER BY KR_ID LIMIT 1"))
                 .toString(),
             QStringLiteral("Karte vergessen|TF_EditMdeFrei|SC_Dauer"));

    click(&dialog, QStringLiteral("navPersonen"), RecordNavigator::Insert);
    QCOMPARE(persons->rowCount(), 2);
    // The new person row gets 0.5 hours; after Post the visit's SC_DauerPers is the sum 1.0 + 0.5
    // = 1.5, shown in decimal form.
    type(persons, 1, QStringLiteral("SC_PersNr"), QStringLiteral("8"));
    type(persons, 1, QStringLiteral("SC_DauerPers"), QStringLiteral("0,5"));
    click(&dialog, QStringLiteral("navPersonen"), RecordNavigator::Post);
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerPers FROM MdeObj")).toDouble(), 1.5);
    QCOMPARE(visits->index(0, 6).data().toString(), QStringLiteral("  1,50 Std"));
    QCOMPARE(persons->rowCount(), 2);

    dialog.personGrid()->setCurrentIndex(persons->index(1, 0));
    // The delete asks once and takes the yes from the constructor list; the visit total goes back
    // to 1.0.
    click(&dialog, QStringLiteral("navPersonen"), RecordNavigator::Delete);
    QCOMPARE(prompt.shown, QStringList{QStringLiteral("? Datensatz löschen?")});
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerPers FROM MdeObj")).toDouble(), 1.0);
    QCOMPARE(persons->rowCount(), 1);

    // A pending edit is saved when the dialog closes.
    type(persons, 0, QStringLiteral("SC_DauerJob"), QStringLiteral("0:45"));
    dialog.accept();
    // 0:45 is read as hours and minutes even while the decimal format is chosen, giving 0.75.
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerJob FROM MdeObj")).toDouble(), 0.75);
    // Five reason prompts: the refused save, the two Posts, the delete and the save on accept;
    // earlier reasons are offered newest first, joined by |.
    QCOMPARE(prompt.asked,
             (QStringList{QStringLiteral("Grund der Änderung []"), QStringLiteral("Grund der Änderung []"),
                          QStringLiteral("Grund der Änderung [Karte vergessen]"),
                          QStringLiteral("Grund der Änderung [Nachtrag|Karte vergessen]"),
                          QStringLiteral("Grund der Änderung [Irrtum|Nachtrag|Karte vergessen]")}));
}

void TestEditMdeFrei::badInputIsRefused()
{
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5);
    PresetPrompt prompt;
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, visit, kDecember, nullptr);
    tekvora::db::SqlGridModel *visits = dialog.visits();
    // Neither bad value is taken: each shows its notice and leaves nothing pending.
    QVERIFY(!visits->setData(visits->index(0, 5), QStringLiteral("anderthalb")));
    QVERIFY(!visits->setData(visits->index(0, 1), QStringLiteral("-3")));
    QCOMPARE(prompt.shown, (QStringList{QStringLiteral("! Bitte eine Dauer in Stunden eingeben (z. B. 1,5 oder 1:30)."),
                                        QStringLiteral("! Bitte eine ganze Zahl eingeben.")}));
    QCOMPARE(visits->pendingRow(), -1);

    dialog.findChild<QLineEdit *>(QStringLiteral("edVon"))->setText(QStringLiteral("32.12.2026"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnAnwenden"))->click();
    QCOMPARE(prompt.shown.last(), QStringLiteral("! Bitte die Daten \"von\" und \"bis\" als TT.MM.JJJJ eingeben."));
    // 32.12.2026 is refused with a notice, and the period stays December.
    QCOMPARE(dialog.period(), kDecember);
}

void TestEditMdeFrei::aClosedMonthKeepsItsRecords()
{
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5, 1, QStringLiteral("Haus"), 1.0, 1.0);
    fx.addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0);
    // December is closed before the dialog opens, so both the duration save and the person delete
    // are refused.
    QVERIFY(tekvora::records::closeMonth(fx.db(), QDate(2026, 12, 1), StatsFixture::origin()).ok());
    PresetPrompt prompt({true});
    prompt.texts << QStringLiteral("Nachtrag") << QStringLiteral("Nachtrag");
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, visit, kDecember, nullptr);

    type(dialog.visits(), 0, QStringLiteral("SC_Dauer"), QStringLiteral("2,0"));
    click(&dialog, QStringLiteral("navObjekte"), RecordNavigator::Post);
    dialog.visits()->dropPending();
    click(&dialog, QStringLiteral("navPersonen"), RecordNavigator::Delete);
    const QString refused =
        QStringLiteral("! Der Monat 12.2026 ist abgeschlossen: seine Daten lassen sich nicht mehr ändern.");
    // The delete is asked and answered yes, and only then refused; nothing in the store changes.
    QCOMPARE(prompt.shown, (QStringList{refused, QStringLiteral("? Datensatz löschen?"), refused}));
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_Dauer FROM MdeObj")).toDouble(), 1.5);
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM MdePJ")).toInt(), 1);
}

void TestEditMdeFrei::aDurationLeftAsShownKeepsItsValue_data()
{
    QTest::addColumn<bool>("hourMinute");
    QTest::addColumn<QString>("typed"); // null: the cell's own editing text, as when the editor is left untouched
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("stored");
    // 0.9833333 hours are 59 minutes. Leaving the editor or typing back what it shows, 0,980 or
    // 0:59, keeps the full value with nothing pending and no reason asked; other text is stored as
    // typed.
    QTest::addRow("decimal, left") << false << QString() << false << 0.9833333;
    QTest::addRow("hh:mm, left") << true << QString() << false << 0.9833333;
    QTest::addRow("decimal, typed as shown") << false << QStringLiteral("0,980") << false << 0.9833333;
    QTest::addRow("hh:mm, typed as shown") << true << QStringLiteral("0:59") << false << 0.9833333;
    QTest::addRow("decimal, changed") << false << QStringLiteral("0,97") << true << 0.97;
    QTest::addRow("hh:mm, changed") << true << QStringLiteral("1:00") << true << 1.0;
}

void TestEditMdeFrei::aDurationLeftAsShownKeepsItsValue()
{
    QFETCH(bool, hourMinute);
    QFETCH(QString, typed);
    QFETCH(bool, changed);
    QFETCH(double, stored);
    tekvora::app::appState().hourMinuteFormat = hourMinute;
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 0.9833333);
    PresetPrompt prompt;
    prompt.texts << QStringLiteral("Tippfehler");
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, visit, kDecember, nullptr);
    tekvora::db::SqlGridModel *visits = dialog.visits();
    const QModelIndex duration = visits->index(0, column(visits, QStringLiteral("SC_Dauer")));
    // A null typed value feeds the cell's own EditRole text back, as an untouched editor would.
    QVERIFY(visits->setData(duration, typed.isNull() ? duration.data(Qt::EditRole) : typed));
    QCOMPARE(visits->pendingRow() >= 0, changed);
    dialog.accept();
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_Dauer FROM MdeObj")).toDouble(), stored);
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(prompt.asked.size(), changed ? 1 : 0); // a value left as it was is no change to give a reason for
}

void TestEditMdeFrei::bulkDeletesAsk()
{
    StatsFixture fx;
    fx.addVisit(QStringLiteral("02.12.2026 08:00"), 0.0);
    const qint64 kept = fx.addVisit(QStringLiteral("03.12.2026 08:00"), 10.0);
    fx.addVisit(QStringLiteral("04.12.2026 08:00"), 10.5);
    // Answers in order: no to the first zero-duration delete, yes to the second, yes to the
    // over-10-hours delete; two reason texts are queued as well.
    PresetPrompt prompt({false, true, true});
    prompt.texts << QStringLiteral("Leere Einträge") << QStringLiteral("Vergessen auszustempeln");
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, kept, kDecember, nullptr);

    dialog.findChild<QPushButton *>(QStringLiteral("btnNullEintraege"))->click();
    QCOMPARE(dialog.visits()->rowCount(), 3);
    dialog.findChild<QPushButton *>(QStringLiteral("btnNullEintraege"))->click();
    QCOMPARE(dialog.visits()->rowCount(), 2);
    // Only 10.5 is over 10 hours; the visit of exactly 10.0 stays and remains current.
    dialog.findChild<QPushButton *>(QStringLiteral("btnDauer10"))->click();
    QCOMPARE(dialog.visits()->rowCount(), 1);
    QCOMPARE(
        dialog.visits()->fieldValue(dialog.visitGrid()->currentIndex().row(), QStringLiteral("SC_ID")).toLongLong(),
        kept);
    QCOMPARE(prompt.shown, (QStringList{QStringLiteral("? Alle Einträge mit Dauer=0.0 Std löschen?"),
                                        QStringLiteral("? Alle Einträge mit Dauer=0.0 Std löschen?"),
                                        QStringLiteral("? Alle Einträge mit Dauer>10.0 Std löschen?")}));
}

void TestEditMdeFrei::doubleClickChoices_data()
{
    QTest::addColumn<bool>("personGrid");
    QTest::addColumn<QString>("clickedField");
    QTest::addColumn<std::optional<int>>("choice");
    QTest::addColumn<QString>("storedFields");
    QTest::addColumn<QString>("expected");

    // Each query joins number and text with |, so one compare checks that a choice set both
    // fields.
    const QString site = QStringLiteral("SELECT SC_ObjNr || '|' || SC_ObjBez FROM MdeObj");
    const QString staff = QStringLiteral("SELECT SC_PersNr || '|' || SC_Persname FROM MdePJ");
    const QString activity = QStringLiteral("SELECT SC_TaetigNr || '|' || SC_TaetigText FROM MdePJ");
    QTest::addRow("site by number") << false << "SC_ObjNr" << std::optional<int>(5) << site << "5|Schule";
    QTest::addRow("site by name") << false << "SC_ObjBez" << std::optional<int>(5) << site << "5|Schule";
    // An empty optional is a cancelled choice: the row keeps its old values.
    QTest::addRow("site cancelled") << false << "SC_ObjNr" << std::optional<int>() << site << "1|Haus";
    // The staff name stored is P_Name1, Yilmaz, not the upper-case P_Match.
    QTest::addRow("staff") << true << "SC_Persname" << std::optional<int>(9) << staff << "9|Yilmaz";
    QTest::addRow("staff cancelled") << true << "SC_PersNr" << std::optional<int>() << staff << "7|Müller";
    QTest::addRow("activity") << true << "SC_TaetigNr" << std::optional<int>(2) << activity << "2|Glasreinigung";
    QTest::addRow("activity cancelled") << true << "SC_TaetigNr" << std::optional<int>() << activity
                                        << "3|Fenster putzen";
}

void TestEditMdeFrei::doubleClickChoices()
{
    QFETCH(bool, personGrid);
    QFETCH(QString, clickedField);
    QFETCH(std::optional<int>, choice);
    QFETCH(QString, storedFields);
    QFETCH(QString, expected);

    StatsFixture fx;
    // The lookup tables are added to the statistics-only store, with one row each for the dialog
    // to take names from.
    tekvora::test::createSchemaTables(fx.db(), {"Objekte", "Personal", "Taetig"});
    for (const char *sql : {"INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (5, 5, 'Schule')",
                            "INSERT INTO Personal (P_ID, P_Nr, P_Name1, P_Match) VALUES (9, 9, 'Yilmaz', 'YILMAZ')",
                            "INSERT INTO Taetig (T_ID, T_Nr, T_Match) VALUES (2, 2, 'Glasreinigung')"})
        QVERIFY(QSqlQuery(fx.db()).exec(QString::fromUtf8(sql)));
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.0, 1, QStringLiteral("Haus"), 1.0, 1.0);
    fx.addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0, 7, 1, 3);
    PresetPrompt prompt;
    prompt.texts << QStringLiteral("Falsches Objekt");
    TF_EditMdeFrei dialog(fx.db(), fx.settingsFile(), prompt, visit, kDecember, nullptr);
    QStringList asked;
    const auto answer = [&](const QString &kind) {
        // The returned chooser copies kind and choice, since kind refers to a temporary that ends
        // with the call to answer; asked is shared by reference.
        return [&asked, choice, kind](QWidget *, int current) {
            asked << kind + QString::number(current);
            return choice;
        };
    };
    // The choosers are given in the order site, staff, activity.
    dialog.setChoices(
        {answer(QStringLiteral("site ")), answer(QStringLiteral("staff ")), answer(QStringLiteral("activity "))});

    tekvora::db::SqlGridModel *model = personGrid ? dialog.persons() : dialog.visits();
    QTableView *grid = personGrid ? dialog.personGrid() : dialog.visitGrid();
    emit grid->doubleClicked(model->index(0, column(model, clickedField)));
    // Each chooser receives the row's current number: site 1, staff 7, activity 3.
    const QString current =
        personGrid ? (clickedField == QLatin1String("SC_TaetigNr") ? "activity 3" : "staff 7") : "site 1";
    QCOMPARE(asked, QStringList{current});
    QCOMPARE(fx.value(storedFields).toString(), expected);
    // A chosen value is stored at once and a cancel changes nothing, so no row is left pending
    // either way.
    QCOMPARE(model->pendingRow(), -1);
}

QTEST_MAIN(TestEditMdeFrei)
#include "TestEditMdeFrei.moc"
