// Planned against actual over a busy month: 1,000 sites with 20 planned activities each (every shipped interval,
// various weekdays) against 100,000 person records of 200 employees. Measures what "tekvora-cli plan" waits for:
// reading the plan and the records, working out the served days and comparing.

#include "db/TableCreation.h"
#include "plan/PlanVsActual.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "BenchStore.h"
#include "stats/PostedRows.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using namespace tekvora;

namespace {

// Builds one month of planned and actual data once and times plan::loadPlanVsActual over December
// 2026. fill creates the record tables if they are absent, then adds 200 staff and 1,000 sites,
// each site with 20 planned activities cycling through five weekday patterns. It also stores 16
// half-hour visits per employee per day, each as a visit row and a linked person row. The
// benchmark reports how many site rows come back and the peak memory, and main drops the shared
// store when the run ends.
constexpr int kSites = 1000;
constexpr int kActivitiesPerSite = 20;
constexpr int kStaff = 200;
constexpr int kRecordsPerDay = 16;
const QDate kMonthStart(2026, 12, 1);
const QDate kMonthEnd(2026, 12, 31);

void fill(QSqlDatabase db)
{
    QElapsedTimer timer;
    timer.start();
    // The record tables are created only when MdePJ is missing; a failed creation aborts the
    // process.
    if (!db.tables().contains(QStringLiteral("MdePJ"), Qt::CaseInsensitive) && !db::createMdeObjTables(db).ok())
        qFatal("cannot create the record tables");
    // Index (s + a) % 5 picks a pattern, so neighbouring activities of one site get different
    // patterns.
    const QStringList weekdays{QStringLiteral("MDMDF--"), QStringLiteral("M-M-F--"), QStringLiteral("-D-D---"),
                               QStringLiteral("----F--"), QStringLiteral("MDMDFS-")};
    QSqlQuery query(db);
    for (int p = 1; p <= kStaff; ++p)
        query.exec(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Name1, P_Vorname) VALUES (%1, %1, 'Name', "
                                  "'Vorname')")
                       .arg(p));
    query.prepare(QStringLiteral("INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit, TS_Modus, "
                                 "TS_StartDatum, TS_Wtag, TS_Dauer) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int planId = 0;
    for (int s = 1; s <= kSites; ++s) {
        QSqlQuery site(db);
        site.exec(QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (%1, %1, 'Objekt %1')").arg(s));
        for (int a = 0; a < kActivitiesPerSite; ++a) {
            query.addBindValue(++planId);
            query.addBindValue(s);
            query.addBindValue(s);
            query.addBindValue(a + 1);
            // TS_Modus cycles from 1 to 8; for site 1 and activity 0 it is 2.
            query.addBindValue(1 + (s + a) % 8);
            query.addBindValue(
                QStringLiteral("2026-%1-%2").arg(1 + a % 12, 2, 10, QChar(u'0')).arg(1 + s % 28, 2, 10, QChar(u'0')));
            query.addBindValue(weekdays.at((s + a) % weekdays.size()));
            // Durations run from 15 for the first activity to 34 for the twentieth.
            query.addBindValue(15.0 + a);
            query.exec();
        }
    }
    bench::PostedRows rows(db);
    qint64 id = 0;
    qint64 persons = 0;
    // The loop runs from 30 November to 1 January, one day beyond the month on each side: 33 days
    // times 200 staff times 16 records gives 105,600 person records.
    for (QDate day = kMonthStart.addDays(-1); day <= kMonthEnd.addDays(1); day = day.addDays(1)) {
        const QString tourDate = bench::stamp(day, 0);
        for (int p = 1; p <= kStaff; ++p) {
            for (int r = 0; r < kRecordsPerDay; ++r) {
                // The site spreads visits over all 1,000 sites; employee 1, record 0 on day 1
                // gives (16 + 0 + 7) % 1000 + 1 = 24.
                const int site = 1 + (p * kRecordsPerDay + r + day.day() * 7) % kSites;
                // Records 0 to 7 start from 06:00 to 09:30 and the later ones 30 minutes later
                // than their slot: record 8 starts at 10:30, leaving 10:00 to 10:30 free, and
                // record 15 starts at 14:00.
                const int start = 6 * 60 + r * 30 + (r >= 8 ? 30 : 0);
                // Visit and person rows share one id sequence; the person row stores the visit id
                // as its last value, which links the pair.
                const qint64 visitId = ++id;
                bench::insertRow(rows.visit, {visitId, site, QString(), tourDate, bench::stamp(day, start),
                                              bench::stamp(day, start + 30), 0.5, 0.5, 0.0});
                bench::insertRow(rows.person,
                                 {++id, site, QString(), p, QString(), 0, QString(), tourDate, bench::stamp(day, start),
                                  bench::stamp(day, start + 30), 0.5, bench::stamp(day, start), 0.0, visitId});
                ++persons;
            }
        }
    }
    // The fill time goes to stderr and is not part of the benchmark's measured time.
    std::fprintf(stderr, "%d planned activities and %lld person records stored in %lld ms\n", planId, persons,
                 timer.elapsed());
}

void BM_PlanVsActualMonth(benchmark::State &state)
{
    const QSqlDatabase db = bench::BenchStore::get(fill).database();
    qsizetype sites = 0;
    for (auto _ : state) {
        const auto rows = plan::loadPlanVsActual(db, kMonthStart, kMonthEnd, QDate(2027, 1, 10));
        // A failed comparison marks the benchmark as errored; the site counter keeps the last
        // successful size.
        if (!rows.ok())
            state.SkipWithError("the comparison failed");
        else
            sites = rows.value().size();
    }
    state.counters["sites"] = double(sites);
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_PlanVsActualMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv, [] { bench::BenchStore::drop(); });
}
