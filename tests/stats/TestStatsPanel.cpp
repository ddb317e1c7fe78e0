/*
 * Drives the statistics panel widget directly over fixture data and checks what its grids, footers
 * and detail line edits show. All slots share the global app state's hourMinuteFormat flag, so
 * init resets it before each one. Each panel is built from the fixture database and a
 * PresetPrompt, whose empty `shown` list proves that no message appeared. setPeriod loads the
 * visible view, switching tabs reloads the current one and empties hidden ones, and the footers
 * sum the whole period even while the grid fetches rows in blocks. The period selector reaches the
 * panel only through the Apply button.
 */
#include "StatsFixture.h"
#include "app/AppState.h"
#include "stats/ui/GridFooter.h"
#include "stats/ui/StatsGrid.h"
#include "stats/ui/StatsPanel.h"
#include "stats/ui/StatsTableModel.h"
#include "stats/ui/TFrSelJahrMon.h"
#include "support/PresetPrompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tekvora::stats;
using tekvora::app::RecordNavigator;
using tekvora::test::PresetPrompt;
using tekvora::test::StatsFixture;

class TestStatsPanel : public QObject
{
    Q_OBJECT

private slots:
    // The flag is process-wide; a checkbox click in one slot would otherwise leak into the next.
    void init() { tekvora::app::appState().hourMinuteFormat = false; }
    void hourFormatSwitchesGridAndFooter();
    void tabsRefreshAndFollowRows();
    void rowsComeInBlocksAndFooterCoversAll();
    void applyTakesTheSelectorsPeriod();
};

namespace {

// Returns the cell's display text, including the padding the duration formatter adds.
QString cell(StatsGrid *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

const StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

} // namespace

void TestStatsPanel::hourFormatSwitchesGridAndFooter()
{
    StatsFixture fx;
    fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.25, 4, QStringLiteral("Rathaus"), 1.25, 1.0);
    fx.addVisit(QStringLiteral("03.12.2026 08:00"), 0.5, 4, QStringLiteral("Rathaus"), 0.5, 0.5);
    PresetPrompt prompt;
    StatsPanel panel(fx.db(), prompt, nullptr);
    panel.setPeriod(kDecember);
    StatsGrid *sites = panel.grid(StatsView::Sites);
    // Column 5 is Dauer; decimal values are padded with leading spaces, and the footer sums 1,25 +
    // 0,50 = 1,75.
    QCOMPARE(cell(sites, 0, 5), QStringLiteral("  1,25 Std"));
    QCOMPARE(sites->footer()->text(5), QStringLiteral("  1,75 Std"));

    auto *box = panel.findChild<QCheckBox *>(QStringLiteral("cbStundenformat"));
    // One click both sets the global flag and reformats the open grid and its footer immediately.
    box->click();
    QVERIFY(tekvora::app::appState().hourMinuteFormat);
    QCOMPARE(cell(sites, 0, 5), QStringLiteral(" 1:15 Std"));
    QCOMPARE(sites->footer()->text(5), QStringLiteral(" 1:45 Std"));
    QCOMPARE(sites->footer()->text(6), QStringLiteral(" 1:45 Std"));
    QCOMPARE(sites->footer()->text(7), QStringLiteral(" 1:30 Std"));
    // Footer column 0 carries no sum and stays blank.
    QVERIFY(sites->footer()->text(0).isEmpty());

    // A dialog switched the format back; the refresh after it follows the flag everywhere.
    tekvora::app::appState().hourMinuteFormat = false;
    // refresh must read the flag back into the checkbox as well as the cells, or the box would
    // stay checked while the values show decimals.
    panel.refresh();
    QVERIFY(!box->isChecked());
    QCOMPARE(cell(sites, 0, 5), QStringLiteral("  1,25 Std"));
    QCOMPARE(sites->footer()->text(5), QStringLiteral("  1,75 Std"));
    // None of these steps raised a prompt.
    QVERIFY(prompt.shown.isEmpty());
}

void TestStatsPanel::tabsRefreshAndFollowRows()
{
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("31.12.2026 23:50"), 1.0, 4, QStringLiteral("Rathaus"), 1.0, 1.0);
    // This person record starts after midnight in the next year but belongs to the visit on the
    // last December day.
    fx.addPerson(visit, QStringLiteral("01.01.2027 00:10"), 0.5, 0.5, 12);
    PresetPrompt prompt;
    StatsPanel panel(fx.db(), prompt, nullptr);
    QSignalSpy editable(&panel, &StatsPanel::sitesRowsChanged);
    panel.setPeriod(kDecember);
    // The signal's first argument is true after the non-empty sites view loads, and false once
    // leaving the tab empties it.
    QCOMPARE(editable.last().first().toBool(), true);

    // The person row lies in January but shows under its kDecember visit.
    QCOMPARE(panel.visitPersonsGrid()->model()->rowCount(), 1);
    QCOMPARE(panel.findChild<QLineEdit *>(QStringLiteral("edSitesActivityText"))->text(),
             QStringLiteral("Fenster putzen"));

    panel.tabs()->setCurrentIndex(1);
    QCOMPARE(panel.currentView(), StatsView::Persons);
    // The person view filters by the person's own start, so its January row is absent in December,
    // and the sites grid is emptied once its tab is hidden.
    QCOMPARE(panel.grid(StatsView::Persons)->model()->rowCount(), 0);
    QCOMPARE(panel.grid(StatsView::Sites)->model()->rowCount(), 0); // hidden views are closed
    // With a January period the same person row appears, and the activity box is filled from it.
    panel.setPeriod({QDate(2027, 1, 1), QDate(2027, 1, 31)});
    QCOMPARE(panel.grid(StatsView::Persons)->model()->rowCount(), 1);
    QCOMPARE(panel.findChild<QLineEdit *>(QStringLiteral("edPersonsActivityText"))->text(),
             QStringLiteral("Fenster putzen"));

    panel.tabs()->setCurrentIndex(2);
    QCOMPARE(panel.findChild<QLineEdit *>(QStringLiteral("edActivitiesPerson"))->text(), QStringLiteral("Müller"));
    // The activities tab fills its person and site boxes from its current row.
    QCOMPARE(panel.findChild<QLineEdit *>(QStringLiteral("edActivitiesSite"))->text(), QStringLiteral("Haus"));

    panel.tabs()->setCurrentIndex(0);
    QCOMPARE(editable.last().first().toBool(), false);
}

void TestStatsPanel::rowsComeInBlocksAndFooterCoversAll()
{
    StatsFixture fx;
    QSqlDatabase db = fx.db();
    // One transaction around the 2000 inserts keeps setup fast; days cycle 01 to 28, so every
    // visit lies in the period, and the site number equals the loop index.
    db.transaction();
    for (int i = 0; i < 2000; ++i)
        fx.addVisit(QStringLiteral("%1.12.2026 08:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')), 0.5, i);
    db.commit();
    PresetPrompt prompt;
    StatsPanel panel(fx.db(), prompt, nullptr);
    panel.setPeriod(kDecember);
    StatsGrid *sites = panel.grid(StatsView::Sites);
    // The model fetches in blocks, so fewer than 2000 rows arrive at first, yet the footer already
    // covers all of them: 2000 × 0,5 = 1000,00.
    QVERIFY(sites->model()->rowCount() < 2000);
    QVERIFY(sites->model()->canFetchMore());
    QCOMPARE(sites->footer()->text(5), QStringLiteral("1000,00 Std"));

    // The Last navigator button fetches the remaining blocks before moving to row 1999.
    sites->navigator()->button(RecordNavigator::Last)->click();
    QCOMPARE(sites->model()->rowCount(), 2000);
    QCOMPARE(sites->currentRow(), 1999);

    // Incremental search in the ObjNr column.
    sites->view()->setCurrentIndex(sites->model()->index(0, 1));
    // Typing digits in the ObjNr column jumps to the row with that number; here site 1234 exists
    // because site numbers follow the loop index.
    QTest::keyClicks(sites->view(), QStringLiteral("1234"));
    QCOMPARE(cell(sites, sites->currentRow(), 1), QStringLiteral("1234"));
}

void TestStatsPanel::applyTakesTheSelectorsPeriod()
{
    StatsFixture fx;
    fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.0);
    PresetPrompt prompt;
    // With no setPeriod call, the panel starts on the current month.
    StatsPanel panel(fx.db(), prompt);
    auto *selector = panel.findChild<TFrSelJahrMon *>();
    QVERIFY(selector);
    QCOMPARE(panel.period(), StatsPeriod::monthOf(QDate::currentDate()));

    selector->setRange(QDate(2026, 12, 1), QDate(2026, 12, 31));
    // Only the Apply button copies the selector's range into the panel and reloads the grid.
    panel.findChild<QPushButton *>(QStringLiteral("btnAnwenden"))->click();
    QCOMPARE(panel.period(), kDecember);
    QCOMPARE(panel.grid(StatsView::Sites)->model()->rowCount(), 1);

    // A choice not applied is dropped on the next activation.
    selector->setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
    // activate resets the selector to the panel's period, dropping the range that was never
    // applied.
    panel.activate();
    QCOMPARE(selector->start(), kDecember.start);
    QCOMPARE(selector->end(), kDecember.end);
}

QTEST_MAIN(TestStatsPanel)
#include "TestStatsPanel.moc"
