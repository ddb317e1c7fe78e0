// The exception list over a busy month: 200 employees with 100,000 person records (about 16 a day each, a
// few of them with faults), between the months before and after. Measures what the user waits for on
// opening the list: reading the settings and records, working out the days and running every rule.

#include "checks/CheckRun.h"
#include "db/TableCreation.h"

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "BenchStore.h"
#include "stats/PostedRows.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using namespace tekvora;

namespace {

constexpr int kStaff = 200;
constexpr int kRecordsPerDay = 16;
const QDate kMonthStart(2026, 12, 1);
const stats::StatsPeriod kMonth{kMonthStart, QDate(2026, 12, 31)};

// Each employee works from 06:00 on every day of three months, 16 records of 30 minutes with a pause after
// the eighth; every 97th record runs into the next one at another site.
void fill(QSqlDatabase db)
{
    QElapsedTimer timer;
    timer.start();
    if (!db.tables().contains(QStringLiteral("MdePJ"), Qt::CaseInsensitive) && !db::createMdeObjTables(db).ok())
        qFatal("cannot create the record tables");
    QSqlQuery query(db);
    for (int p = 1; p <= kStaff; ++p)
        query.exec(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Name1, P_Vorname) VALUES (%1, %1, 'Name', "
                                  "'Vorname')")
                       .arg(p));
    for (int s = 1; s <= 50; ++s)
        query.exec(QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr) VALUES (%1, %1)").arg(s));
    bench::PostedRows rows(db);
    qint64 id = 0;
    qint64 persons = 0;
    for (QDate day = kMonthStart.addMonths(-1); day < kMonthStart.addMonths(2); day = day.addDays(1)) {
        const QString tourDate = bench::stamp(day, 0);
        for (int p = 1; p <= kStaff; ++p) {
            for (int r = 0; r < kRecordsPerDay; ++r) {
                const int site = 1 + (p + r) % 50;
                const int start = 6 * 60 + r * 30 + (r >= 8 ? 30 : 0);
                const int minutes = (persons % 97 == 0) ? 45 : 30;
                const qint64 visitId = ++id;
                bench::insertRow(rows.visit, {visitId, site, QString(), tourDate, bench::stamp(day, start),
                                              bench::stamp(day, start + minutes), minutes / 60.0, minutes / 60.0, 0.0});
                bench::insertRow(rows.person, {++id, site, QString(), p, QString(), 0, QString(), tourDate,
                                               bench::stamp(day, start), bench::stamp(day, start + minutes),
                                               minutes / 60.0, bench::stamp(day, start), 0.0, visitId});
                ++persons;
            }
        }
    }
    std::fprintf(stderr, "%lld person records in three months stored in %lld ms\n", persons, timer.elapsed());
}

void BM_CheckMonth(benchmark::State &state)
{
    const QSqlDatabase db = bench::BenchStore::get(fill).database();
    qsizetype found = 0;
    for (auto _ : state) {
        const auto points = checks::checkPeriod(db, kMonth, QDate(2027, 1, 10));
        if (!points.ok())
            state.SkipWithError("the check failed");
        else
            found = points.value().size();
    }
    state.counters["findings"] = double(found);
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_CheckMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv, [] { bench::BenchStore::drop(); });
}
