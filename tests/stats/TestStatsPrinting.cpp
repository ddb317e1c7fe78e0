/*
 * Checks printStatsView, which prints or previews the panel's current view through injected dialog
 * callbacks. Recorder supplies these callbacks: it returns canned answers to the form, order and
 * employee questions and logs what each was asked. On the print call it records the arguments
 * together with the form id, the preview flag and the panel's state at that moment. ShownView
 * builds a WholeClient fixture with December data, opens a panel on the wanted tab and period, and
 * prints with a chosen form. The tests check which rows get SC_Seq = 1 in the marking tables, that
 * the grid and activity box are empty during printing and restored afterwards, and that a
 * cancelled, unlisted or failing choice prints nothing.
 */
#include "StatsFixture.h"

#include "app/AppState.h"
#include "stats/StatsPrintJob.h"
#include "stats/ui/StatsGrid.h"
#include "stats/ui/StatsPanel.h"
#include "stats/ui/StatsPrinting.h"
#include "stats/ui/StatsTableModel.h"
#include "support/PresetPrompt.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace tekvora;
using stats::StatsView;
using test::PresetPrompt;
using test::StatsFixture;

// Lets StatsView serve as a column type in the QTest data tables.
Q_DECLARE_METATYPE(stats::StatsView)

/// "Drucken" and "Druckvorschau" of the main window's statistics: the choices asked, what is
/// handed to the report, and the view detached meanwhile and restored afterwards.
class TestStatsPrinting : public QObject
{
    Q_OBJECT

private slots:
    void init() { app::appState().hourMinuteFormat = false; }
    void printsTheViewWithTheChosenForm_data();
    void printsTheViewWithTheChosenForm();
    void cancelledOrUnlistedChoicePrintsNothing_data();
    void cancelledOrUnlistedChoicePrintsNothing();
    void activityOrderQuestion_data();
    void activityOrderQuestion();
    void dailyListEmployee_data();
    void dailyListEmployee();
    void failedMarkingPrintsNothingAndRestoresTheView();
};

namespace {

const stats::StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

/// What the dialogs were asked and what was handed to printing; the view's state while printing.
struct Recorder
{
    // Answer of the form dialog; the cancelled case returns 0.
    int form = 0;
    // Answer of the order question; -1 is treated like a cancel and falls back to date and time.
    int order = 0;
    // Entry returned by the employee list; an empty string acts as cancel.
    QString employee;
    // Each group the form dialog was opened for, in call order.
    QList<int> groups;
    QStringList employeeLists;
    int orderQuestions = 0;
    QList<QVariantMap> printed;
    QList<bool> previews;
    // Grid row count and persons' activity text captured inside the print callback, showing
    // whether the view was detached while the report ran.
    QList<int> rowsWhilePrinting;
    QStringList boxWhilePrinting;

    // Builds the four callbacks in the order form, order, employee list, print; they capture this
    // and panel by reference, so both must outlive the printStatsView call.
    stats::StatsPrintDialogs dialogs(stats::StatsPanel &panel)
    {
        return {
            [this](int group) {
                groups << group;
                return form;
            },
            [this] {
                ++orderQuestions;
                return order;
            },
            [this](const QStringList &entries, const QString &date) {
                employeeLists << date + ": " + entries.join('|');
                return employee;
            },
            [this, &panel](int formId, bool preview, const QVariantMap &arguments) {
                // The argument map is copied so the form id can be added and all of it compared
                // later in one place.
                QVariantMap withForm = arguments;
                withForm.insert("form", formId);
                printed << withForm;
                previews << preview;
                rowsWhilePrinting << panel.grid(panel.currentView())->model()->rowCount();
                boxWhilePrinting << panel.findChild<QLineEdit *>("edPersonsActivityText")->text();
            },
        };
    }
};

/// Visits and person records in December: persons 7 and 8 on the 1st, person 7 on the 2nd.
void fill(StatsFixture &fx)
{
    // Two visits and three person rows, which is why the marked id lists below read 1,2 for the
    // visit table and 1,2,3 for the person table.
    const qint64 first = fx.addVisit("01.12.2026 08:00", 2.0, 1, "Rathaus", 3.0, 3.0);
    fx.addPerson(first, "01.12.2026 08:00", 2.0, 2.0, 7, 1, 3, "Becker");
    fx.addPerson(first, "01.12.2026 09:00", 1.0, 1.0, 8, 1, 3, "Yilmaz");
    const qint64 second = fx.addVisit("02.12.2026 08:00", 1.0, 2, "Schule", 1.0, 1.0);
    fx.addPerson(second, "02.12.2026 08:00", 1.0, 1.0, 7, 2, 4, "Becker");
}

/// A panel over the December data that shows `view` for the period.
struct ShownView
{
    // Uses the WholeClient store, unlike the default fixture in the other test files.
    StatsFixture fx{StatsFixture::Store::WholeClient};
    PresetPrompt prompt;
    std::unique_ptr<stats::StatsPanel> panel;
    Recorder recorder;

    explicit ShownView(StatsView view, const stats::StatsPeriod &period = kDecember)
    {
        fill(fx);
        // The panel is built after fill, so its first load already sees every row.
        panel = std::make_unique<stats::StatsPanel>(fx.db(), prompt, nullptr);
        // Tabs count from 0 while StatsView starts at 1, so Sites (view 1) sits on tab 0.
        panel->tabs()->setCurrentIndex(int(view) - 1);
        panel->setPeriod(period);
    }

    void print(int form, bool preview = false)
    {
        // The form answer is set just before printing so the form callback returns it.
        recorder.form = form;
        stats::printStatsView(*panel, preview, recorder.dialogs(*panel), prompt);
    }
};

} // namespace

void TestStatsPrinting::printsTheViewWithTheChosenForm_data()
{
    QTest::addColumn<StatsView>("view");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("marked");

    // Each row gives the group the form dialog is expected to be asked and the table whose ids end
    // up marked; the two site forms share one group.
    QTest::addRow("sites, printed") << StatsView::Sites << 95000 << false << 95000 << "MdeObj"
                                    << "1,2";
    QTest::addRow("sites with staff, preview") << StatsView::Sites << 95100 << true << 95000 << "MdeObj"
                                               << "1,2";
    QTest::addRow("staff with activities") << StatsView::Persons << 94000 << false << 94000 << "MdePJ"
                                           << "1,2,3";
    QTest::addRow("accumulated sites") << StatsView::Accumulated << 92000 << true << 92000 << "MdeObj"
                                       << "1,2";
}

void TestStatsPrinting::printsTheViewWithTheChosenForm()
{
    QFETCH(StatsView, view);
    QFETCH(int, form);
    QFETCH(bool, preview);
    QFETCH(int, group);
    QFETCH(QString, table);
    QFETCH(QString, marked);

    ShownView shown(view);
    stats::StatsGrid *grid = shown.panel->grid(view);
    QVERIFY(grid->model()->rowCount() >= 2);
    // Row 1 is selected so the test can show the selection survives the detach and reload.
    grid->setCurrentRow(1);
    shown.print(form, preview);
    const Recorder &recorder = shown.recorder;

    QCOMPARE(recorder.groups, QList<int>{group});
    QCOMPARE(recorder.previews, QList<bool>{preview});
    QCOMPARE(recorder.printed.first().value("form").toInt(), form);
    // The period argument is the start and end in dd.MM.yyyy joined by "bis".
    QCOMPARE(recorder.printed.first().value(stats::kPeriodArgument).toString(), "01.12.2026 bis 31.12.2026");
    // group_concat over the rows with SC_Seq = 1 lists every marked id, so a missing or extra mark
    // changes the string.
    QCOMPARE(
        shown.fx.value("SELECT group_concat(SC_ID) FROM (SELECT SC_ID FROM " + table + " WHERE SC_Seq = 1)").toString(),
        marked);
    // Detached while the report ran, back on its row afterwards.
    QCOMPARE(recorder.rowsWhilePrinting, QList<int>{0});
    QCOMPARE(recorder.boxWhilePrinting, QStringList{QString()});
    QVERIFY(grid->model()->rowCount() >= 2);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(shown.prompt.shown, QStringList());
}

void TestStatsPrinting::cancelledOrUnlistedChoicePrintsNothing_data()
{
    QTest::addColumn<StatsView>("view");
    QTest::addColumn<int>("form");
    // Form 0 stands for cancel; form ids not accepted for the view also print nothing, and in
    // every case neither table gets a mark.
    QTest::addRow("cancelled") << StatsView::Sites << 0;
    QTest::addRow("unlisted site form") << StatsView::Sites << 95300;
    QTest::addRow("unlisted staff form") << StatsView::Persons << 94900;
}

void TestStatsPrinting::cancelledOrUnlistedChoicePrintsNothing()
{
    QFETCH(StatsView, view);
    QFETCH(int, form);

    ShownView shown(view);
    shown.print(form);
    QVERIFY(shown.recorder.printed.isEmpty());
    QCOMPARE(shown.fx.value("SELECT count(*) FROM MdeObj WHERE SC_Seq = 1").toInt(), 0);
    QCOMPARE(shown.fx.value("SELECT count(*) FROM MdePJ WHERE SC_Seq = 1").toInt(), 0);
}

void TestStatsPrinting::activityOrderQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("order");
    QTest::addRow("by activity number") << 0 << "nr";
    QTest::addRow("by date and time") << 1 << "time";
    QTest::addRow("cancelled counts as date and time") << -1 << "time";
}

void TestStatsPrinting::activityOrderQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, order);

    ShownView shown(StatsView::Activities);
    shown.recorder.order = answer;
    shown.print(93000);
    const Recorder &recorder = shown.recorder;
    // The order question is asked exactly once for the activities form.
    QCOMPARE(recorder.orderQuestions, 1);
    QCOMPARE(recorder.printed.size(), 1);
    QCOMPARE(recorder.printed.first().value(stats::kOrderArgument).toString(), order);
    QCOMPARE(recorder.printed.first().value(stats::kTitleArgument).toString(), "Tätigkeitenstatistik");
}

void TestStatsPrinting::dailyListEmployee_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("person");
    QTest::addColumn<QStringList>("shown");

    // With nobody on that day, a message naming the date is shown and nothing is printed.
    QTest::addRow("nobody that day") << QDate(2026, 12, 3) << QString() << QStringList() << -1
                                     << QStringList{"! Keine Einträge am 03.12.2026 gefunden!"};
    // Exactly one employee on the day skips the list dialog and prints for that person.
    QTest::addRow("one employee is taken directly")
        << QDate(2026, 12, 2) << QString() << QStringList() << 7 << QStringList();
    // Each entry is the person number right-aligned to width 6 followed by the name, so 8 becomes
    // five spaces then 8; the chosen entry's number becomes the staff argument.
    QTest::addRow("several: the chosen one")
        << QDate(2026, 12, 1) << "     8 Yilmaz" << QStringList{"01.12.2026:      7 Becker|     8 Yilmaz"} << 8
        << QStringList();
    // An empty answer from the list counts as cancel: nothing is printed and no message is shown.
    QTest::addRow("several: cancelled") << QDate(2026, 12, 1) << QString()
                                        << QStringList{"01.12.2026:      7 Becker|     8 Yilmaz"} << -1
                                        << QStringList();
}

void TestStatsPrinting::dailyListEmployee()
{
    QFETCH(QDate, day);
    QFETCH(QString, answer);
    QFETCH(QStringList, asked);
    QFETCH(int, person);
    QFETCH(QStringList, shown);

    // The period starts on the day under test, and that day is the one passed on as the date
    // argument.
    ShownView view(StatsView::Persons, {day, kDecember.end});
    view.recorder.employee = answer;
    view.print(94200, true);
    const Recorder &recorder = view.recorder;
    QCOMPARE(recorder.employeeLists, asked);
    QCOMPARE(view.prompt.shown, shown);
    if (person < 0) {
        QVERIFY(recorder.printed.isEmpty());
        return;
    }
    QCOMPARE(recorder.printed.size(), 1);
    QCOMPARE(recorder.printed.first().value(stats::kStaffArgument).toInt(), person);
    QCOMPARE(recorder.printed.first().value(stats::kDateArgument).toString(), day.toString("dd.MM.yyyy"));
}

void TestStatsPrinting::failedMarkingPrintsNothingAndRestoresTheView()
{
    ShownView shown(StatsView::Persons);
    QSqlQuery query(shown.fx.db());
    // The trigger aborts any update that sets SC_Seq to 1 in MdePJ, so marking the person rows
    // fails.
    QVERIFY(query.exec("CREATE TRIGGER NoMark BEFORE UPDATE OF SC_Seq ON MdePJ WHEN NEW.SC_Seq = 1"
                       " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    stats::StatsGrid *grid = shown.panel->grid(StatsView::Persons);
    // Row 2 is the last of the three person rows and must be current again after the failed print.
    grid->setCurrentRow(2);
    const auto *box = shown.panel->findChild<QLineEdit *>("edPersonsActivityText");
    const QString text = box->text();
    shown.print(94000);
    QVERIFY(shown.recorder.printed.isEmpty());
    // The failure shows one message and never reaches the print callback, yet the rows, the
    // current row and the box text all come back.
    QCOMPARE(shown.prompt.shown, QStringList{"! Kann Markierungen nicht eintragen!"});
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(box->text(), text);
}

QTEST_MAIN(TestStatsPrinting)
#include "TestStatsPrinting.moc"
