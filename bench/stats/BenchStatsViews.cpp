// Statistics views over three years of posted data: 200,000 visits and 1,000,000 person records.
// Measures what the user waits for on "Anwenden" for one month and on showing another tab (the
// grid's first rows painted and the footer sums), scrolling through the month, and the peak
// memory meanwhile.

#include "db/TableCreation.h"
#include "stats/StatsQuery.h"
#include "stats/ui/StatsGrid.h"
#include "stats/ui/StatsPanel.h"
#include "stats/ui/StatsTableModel.h"
#include "support/PresetPrompt.h"

#include <benchmark/benchmark.h>

#include "BenchStore.h"
#include "GuiBenchMain.h"
#include "PostedRows.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>

#include <memory>

using namespace tekvora;
using namespace tekvora::stats;

namespace {

constexpr int kVisits = 200000;
constexpr int kPersonsPerVisit = 5;
constexpr int kSites = 400;
constexpr int kStaff = 120;
const QDate kFirstDay(2024, 1, 1);
constexpr int kDays = 1096; // three years
const StatsPeriod kMonth{QDate(2025, 6, 1), QDate(2025, 6, 30)};

void run(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        qFatal("sqlite: %s", qPrintable(query.lastError().text()));
}

// The secondary indexes of the statistics tables as the store created them; dropped while filling,
// since building them afterwards in one sort is many times faster than keeping them up row by row.
QStringList dropSecondaryIndexes(QSqlQuery &query)
{
    run(query, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                              " AND tbl_name IN ('MdeObj', 'MdePJ')"));
    QStringList names, creates;
    while (query.next()) {
        names << query.value(0).toString();
        creates << query.value(1).toString();
    }
    for (const QString &name : names)
        run(query, QStringLiteral("DROP INDEX \"%1\"").arg(name));
    return creates;
}

// Two bulk statements, indexes built at the end.
void fill(QSqlDatabase db)
{
    QElapsedTimer timer;
    timer.start();
    if (!db.tables().contains(QStringLiteral("MdePJ"), Qt::CaseInsensitive) && !db::createMdeObjTables(db).ok())
        qFatal("cannot create the record tables");
    QSqlQuery query(db);
    const QStringList indexes = dropSecondaryIndexes(query);
    bench::PostedRows rows(db);
    qint64 id = 0;
    for (int i = 0; i < kVisits; ++i) {
        const QDate date = kFirstDay.addDays(qint64(i) * kDays / kVisits);
        const int startMinute = 6 * 60 + (i % 96) * 10; // some visits run past midnight
        const int minutes = 15 * (1 + i % 12);
        const int site = 1 + i % kSites;
        const QString name = QStringLiteral("Objekt %1").arg(site);
        const QString day = bench::stamp(date, 0);
        const QString start = bench::stamp(date, startMinute);
        const QString end = bench::stamp(date, startMinute + minutes);
        const qint64 visitId = ++id;
        bench::insertRow(rows.visit, {visitId, site, name, day, start, end, minutes / 60.0,
                                      kPersonsPerVisit * minutes / 60.0, kPersonsPerVisit * minutes / 120.0});
        const QString jobEnd = bench::stamp(date, startMinute + minutes / 2);
        for (int p = 0; p < kPersonsPerVisit; ++p) {
            const int staff = 1 + (i * kPersonsPerVisit + p) % kStaff;
            bench::insertRow(rows.person, {++id, site, name, staff, QStringLiteral("Mitarbeiter %1").arg(staff),
                                           1 + p % 2, QStringLiteral("Tätigkeit %1").arg(1 + p % 2), day, start, end,
                                           minutes / 60.0, jobEnd, minutes / 120.0, visitId});
        }
    }
    for (const QString &create : indexes)
        run(query, create);
    // The store resets the peak after the fill: the views' figures leave out the index sorts.
    std::fprintf(stderr, "%d visits and %d person records stored in %lld ms, peak %.0f MB\n", kVisits,
                 kVisits * kPersonsPerVisit, timer.elapsed(), bench::peakResidentMegabytes());
}

// The store with its data and the statistics panel of the main window, shown off screen.
struct Fixture
{
    Fixture()
    {
        bench::BenchStore::get(fill);
        panel = std::make_unique<StatsPanel>(db::database(), prompt);
        panel->resize(1024, 700);
        panel->show();
        QApplication::processEvents();
    }

    test::PresetPrompt prompt;
    std::unique_ptr<StatsPanel> panel;
};

std::unique_ptr<Fixture> g_fixture; // built on first use, gone before the application

Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void settle()
{
    QApplication::processEvents(); // lays out and paints the shown rows
}

// "Anwenden" for one month on the shown tab: its query, the first rows painted, the footer sums.
void BM_ApplyMonth(benchmark::State &state)
{
    StatsPanel &panel = *fixture().panel;
    panel.tabs()->setCurrentIndex(int(state.range(0)) - 1);
    settle();
    for (auto _ : state) {
        panel.setPeriod(kMonth);
        settle();
    }
    state.counters["rows_shown"] = panel.grid(panel.currentView())->model()->rowCount();
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_ApplyMonth)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// Showing the tab of the view from another tab, with the month applied.
void BM_ShowTab(benchmark::State &state)
{
    StatsPanel &panel = *fixture().panel;
    panel.setPeriod(kMonth);
    const int tab = int(state.range(0)) - 1;
    for (auto _ : state) {
        state.PauseTiming();
        panel.tabs()->setCurrentIndex((tab + 1) % 4);
        settle();
        state.ResumeTiming();
        panel.tabs()->setCurrentIndex(tab);
        settle();
    }
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_ShowTab)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The parts of it: the view's query up to its first block of rows, and the footer sums.
void BM_FirstRows(benchmark::State &state)
{
    fixture();
    const StatsView view = static_cast<StatsView>(state.range(0));
    StatsTableModel model(viewDefinition(view));
    for (auto _ : state) {
        if (!model.load(db::database(), viewRowsSql(view, kMonth)).ok())
            state.SkipWithError("loading the rows failed");
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FirstRows)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_FooterSums(benchmark::State &state)
{
    fixture();
    const StatsView view = static_cast<StatsView>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(viewFooterSums(db::database(), view, kMonth, {}));
}
BENCHMARK(BM_FooterSums)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// Each further block of rows the persons grid fetches while the user scrolls down the month.
void BM_ScrollBlock(benchmark::State &state)
{
    fixture();
    StatsTableModel model(viewDefinition(StatsView::Persons));
    for (auto _ : state) {
        if (!model.canFetchMore()) {
            state.PauseTiming();
            if (!model.load(db::database(), viewRowsSql(StatsView::Persons, kMonth)).ok())
                state.SkipWithError("loading the rows failed");
            state.ResumeTiming();
        }
        model.fetchMore();
    }
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_ScrollBlock)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runGuiBenchmarks(argc, argv, [] {
        g_fixture.reset();
        bench::BenchStore::drop();
    });
}
