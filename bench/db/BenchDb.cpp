// Store figures: bulk insert, the person view over a million records, look-ups, free numbers.
#include "db/BulkStatement.h"
#include "db/Database.h"
#include "db/Numbers.h"
#include "db/SqlHelpers.h"
#include "db/StorageValue.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchMain.h"
#include "BenchStore.h"

#include <benchmark/benchmark.h>

#include <functional>

using namespace tekvora::db;

namespace {

/// The values of person record i: spread over three years from 2022 in no particular time order.
QVariantList personRecordValues(int i)
{
    static const QDateTime kOrigin(QDate(2022, 1, 1), QTime(6, 0), Qt::UTC); // no time-zone look-ups
    // Three 365-day years in seconds, 94608000.
    const qint64 span = 3LL * 365 * 24 * 3600;
    // Multiplying by 7919 and wrapping at span scatters the starts. i = 1 lands 7919 s (about 2.2
    // h) after the origin and i = 2 at 15838 s, so rows are inserted out of time order.
    const QDateTime start = kOrigin.addSecs(qint64(i) * 7919 % span);
    const QVariant startText = dateTimeToStorage(start);
    // 5400 s is 90 minutes, matching the 1.5 hours given for both person and job.
    const QVariant endText = dateTimeToStorage(start.addSecs(5400));
    // 25 values in the column order of insertPersonRecords' statement. i serves as SC_ID, SC_JobID
    // and SC_Ref, and the tour date is midnight of the start day.
    return {i,
            0,
            2,
            0,
            0,
            1000 + i % 500,
            1 + i % 500,
            "Objekt",
            1 + i % 80,
            "Mitarbeiter",
            300 + i % 40,
            1 + i % 40,
            i,
            "Taetigkeit",
            dateToStorage(start.date()) + " 00:00:00",
            startText,
            endText,
            1.5,
            startText,
            endText,
            1.5,
            0,
            0,
            4711,
            i};
}

/// Inserts the person records 1 to count, as valuesOf gives them, in one transaction.
void insertPersonRecords(QSqlDatabase db, int count, const std::function<QVariantList(int)> &valuesOf)
{
    // One transaction around all rows, so the insert is not committed row by row.
    db.transaction();
    BulkStatement insert(
        db, "insert into MdePJ (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, "
            "SC_ObjBez, SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigID, SC_JobID, SC_TaetigText, SC_TourDate, "
            "SC_StartPers, SC_EndPers, SC_DauerPers, SC_StartJob, SC_EndJob, SC_DauerJob, SC_CalcMode, SC_State, "
            "SC_ScannerID, SC_Ref) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Ids run 1 to count, so valuesOf is called with 1-based indices.
    for (int i = 1; i <= count; ++i)
        tekvora::bench::insertRow(insert, valuesOf(i));
    db.commit();
}

// A store in its own temporary directory under its own connection name. The destructor closes the
// connection before the member dir is destroyed and deletes the files.
struct Store
{
    QTemporaryDir dir;
    QString connection;
    explicit Store(const QString &name) : connection(name)
    {
        if (!createDatabase(connection, dir.path()).ok())
            qFatal("cannot create the benchmark store");
    }
    ~Store() { closeDatabase(connection); }
    QSqlDatabase db() const { return database(connection); }
};

void BM_Insert100000PersonRecords(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        // Only the store's work is timed; the caller has its values ready, as a posting run has.
        state.PauseTiming();
        // Building the store and its 100000 value lists is untimed. Each round gets its own
        // connection name.
        Store store(QStringLiteral("Insert%1").arg(round++));
        QList<QVariantList> rows;
        for (int i = 1; i <= 100000; ++i)
            rows.append(personRecordValues(i));
        state.ResumeTiming();
        // Maps the 1-based record number onto the 0-based list.
        insertPersonRecords(store.db(), 100000, [&rows](int i) { return rows.at(i - 1); });
    }
}
BENCHMARK(BM_Insert100000PersonRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

Store &millionRecords()
{
    // Function-local statics: the million rows are inserted on the first call and shared by both
    // person-view benchmarks. ANALYZE gives SQLite's planner statistics for the filled table.
    static Store store(QStringLiteral("Million"));
    static const bool filled = [] {
        insertPersonRecords(store.db(), 1000000, personRecordValues);
        QSqlQuery(store.db()).exec("ANALYZE");
        return true;
    }();
    Q_UNUSED(filled)
    return store;
}

/// The person view of one month, as the grid opens it.
QSqlQuery personMonth(Store &store)
{
    // Filters one month by comparing SC_StartPers as stored text, then sorts by person and start.
    tekvora::app::Result<QSqlQuery> opened =
        openQuery("Select * from MdePJ\nwhere (SC_StartPers>='01.03.2023') AND(SC_StartPers<'01.04.2023')\n"
                  "order by SC_PersNr,SC_StartPers",
                  store.db());
    if (!opened)
        qFatal("%s", qPrintable(opened.errorText()));
    return std::move(opened).value();
}

void BM_PersonViewOneMonthFirstRows(benchmark::State &state)
{
    Store &store = millionRecords();
    for (auto _ : state) {
        QSqlQuery query = personMonth(store);
        int rows = 0;
        // Stops after 50 rows, so the time covers opening the query and the first page.
        while (rows < 50 && query.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PersonViewOneMonthFirstRows)->Unit(benchmark::kMillisecond);

void BM_PersonViewOneMonthAllRows(benchmark::State &state)
{
    Store &store = millionRecords();
    for (auto _ : state) {
        QSqlQuery query = personMonth(store);
        int rows = 0;
        while (query.next())
            ++rows;
        // Reports how many rows the month holds.
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_PersonViewOneMonthAllRows)->Unit(benchmark::kMillisecond);

Store &sites()
{
    // 100000 sites numbered 1 to 100000 with no gaps, each named "Objekt n".
    static Store store(QStringLiteral("Sites"));
    static const bool filled = [] {
        QSqlDatabase db = store.db();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare("insert into Objekte (O_ID, O_Nr, O_Match) values (?, ?, ?)");
        for (int i = 1; i <= 100000; ++i) {
            insert.bindValue(0, i);
            insert.bindValue(1, i);
            insert.bindValue(2, QStringLiteral("Objekt %1").arg(i));
            insert.exec();
        }
        db.commit();
        return true;
    }();
    Q_UNUSED(filled)
    return store;
}

void BM_SiteNameByNumber(benchmark::State &state)
{
    Store &store = sites();
    int number = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(siteNameByNumber(number, store.db()));
        // Cycles 1 → 100000 → 1, since 100000 % 100000 + 1 = 1.
        number = number % 100000 + 1;
    }
}
BENCHMARK(BM_SiteNameByNumber)->Unit(benchmark::kMicrosecond);

void BM_NextFreeSiteNumberWithoutGaps(benchmark::State &state)
{
    Store &store = sites();
    for (auto _ : state)
        benchmark::DoNotOptimize(nextFreeSiteNumber(store.db()));
}
BENCHMARK(BM_NextFreeSiteNumberWithoutGaps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
