// What the correction journal costs a free-editing save: 1,000 visits saved one by one through the correction
// service (each in its own transaction with its journal rows) against the same fields written without it.

#include "db/RecordWrites.h"
#include "stats/MdeEditor.h"
#include "stats/StatsFixture.h"
#include "stats/StatsStorage.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

using namespace tekvora;

namespace {

constexpr int kVisits = 1000;

// Adds 1,000 visits, each with one person record, inside one transaction; the start day cycles
// over 28 day offsets and the minute over 600, so i = 650 gives day offset 6 at 06:50.
void fill(test::StatsFixture &fx)
{
    QSqlDatabase db = fx.db();
    db.transaction();
    for (int i = 0; i < kVisits; ++i) {
        const QString start = QDateTime(QDate(2026, 12, 1).addDays(i % 28), QTime(6, 0).addSecs(60 * (i % 600)))
                                  .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        const qint64 visit = fx.addVisit(start, 1.5, 1 + i % 40, QStringLiteral("Haus"), 1.0, 1.0);
        fx.addPerson(visit, start, 1.0, 1.0);
    }
    db.commit();
}

void saveJournaled(benchmark::State &state)
{
    for (auto _ : state) {
        // A fresh fixture is created and filled on every iteration with the timer paused, so each
        // timed pass saves into unchanged rows.
        state.PauseTiming();
        test::StatsFixture fx;
        fill(fx);
        stats::MdeEditor editor(fx.db(), test::StatsFixture::origin());
        state.ResumeTiming();
        // The site number cycles from 1 to 40: id 40 gives 1, and id 39 gives 40.
        for (qint64 id = 1; id <= kVisits; ++id)
            if (!editor.updateVisit(id, {int(id % 40) + 1, QStringLiteral("Haus"), 2.0}).ok())
                state.SkipWithError("saving failed");
    }
}
BENCHMARK(saveJournaled)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The same fields written each in one transaction, without the journal and the closed-month check.
void saveUnjournaled(benchmark::State &state)
{
    // Runs the same loop as saveJournaled, including the untimed fresh fixture on every iteration.
    for (auto _ : state) {
        state.PauseTiming();
        test::StatsFixture fx;
        fill(fx);
        state.ResumeTiming();
        for (qint64 id = 1; id <= kVisits; ++id) {
            // The stored start time is read first, because the end time is derived from it.
            QSqlQuery start(fx.db());
            start.prepare(QStringLiteral("SELECT SC_StartTime FROM MdeObj WHERE SC_ID = ?"));
            start.addBindValue(id);
            if (!start.exec() || !start.next())
                state.SkipWithError("reading failed");
            const QDateTime begin = stats::dateTimeFromStored(start.value(0));
            // The end time is the start plus 7200 seconds, which matches the duration of 2.0 hours
            // written alongside it.
            if (!db::updateRecord(fx.db(), {QStringLiteral("MdeObj"), QStringLiteral("SC_ID"), id},
                                  {{QStringLiteral("SC_ObjNr"), int(id % 40) + 1},
                                   {QStringLiteral("SC_ObjBez"), QStringLiteral("Haus")},
                                   {QStringLiteral("SC_Dauer"), 2.0},
                                   {QStringLiteral("SC_EndTime"), stats::storedDateTime(begin.addSecs(7200))}})
                     .ok())
                state.SkipWithError("saving failed");
        }
    }
}
BENCHMARK(saveUnjournaled)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
