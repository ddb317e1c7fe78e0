/*
 * Times turning scanner lines into records and posting raw records, each iteration against a fresh
 * posting store. week builds one header line followed by timestamped code lines four minutes
 * apart. interpretAndSave times interpreting 100,000 such lines and saving the run. postAll
 * prepares 60,000 lines outside the timed section, sets the state of every imported row to 1,
 * optionally closes a month, and times only postRawScanRecords.
 */
#include "posting/PostingFixture.h"
#include "posting/ScanTestSupport.h"
#include "posting/ScanPosting.h"
#include "posting/ScanRunStore.h"
#include "records/MonthClose.h"
#include "app/ProgressSink.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

using namespace tekvora::posting;

static QStringList week(int lines)
{
    // The number in this header matches the scanner 4711 that the benchmarks add to the register.
    QStringList out{"SC_ID:00004711"};
    QDateTime t(QDate(2026, 3, 2), QTime(7, 0));
    // Nine codes repeat in order, with TN7 and TN8 each appearing twice.
    const char *codes[] = {"ON100", "MA5", "MA6", "TN7", "TN7", "TN8", "MA6", "TN8", "ON100"};
    // The loop stops once the list holds lines + 1 entries, so week(100000) returns the header
    // plus 100,000 timed lines.
    for (int i = 0; out.size() <= lines; ++i) {
        out << t.toString("dd.MM.yyyy hh:mm ") + codes[i % 9];
        // Four minutes per line: 100,000 lines span about 278 days from 2 March 2026.
        t = t.addSecs(240);
    }
    return out;
}

static void interpretAndSave(benchmark::State &state)
{
    const QStringList lines = week(100000);
    for (auto _ : state) {
        tekvora::test::PostingStore store;
        tekvora::test::TableScannerRegister reg;
        reg.rows.insert(4711, {false, 0, {}});
        const Interpretation run = interpretScanLines(lines, tekvora::scanner::StandardNumbers{}, reg);
        if (!saveScanRun(store.db, run))
            state.SkipWithError("saving failed");
        state.counters["records"] = run.records.size();
    }
}
BENCHMARK(interpretAndSave)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument 1: a month is closed, so every raw record's month is looked at before anything is posted.
static void postAll(benchmark::State &state)
{
    for (auto _ : state) {
        // Pausing excludes building the store, interpreting, saving and closing the month.
        state.PauseTiming();
        tekvora::test::PostingStore store;
        tekvora::test::TableScannerRegister reg;
        reg.rows.insert(4711, {false, 0, {}});
        const Interpretation run = interpretScanLines(week(60000), tekvora::scanner::StandardNumbers{}, reg);
        if (!saveScanRun(store.db, run))
            state.SkipWithError("saving failed");
        store.exec("UPDATE Scanimp SET SC_State = 1");
        // The closed month lies years before all generated times.
        if (state.range(0) == 1
            && !tekvora::records::closeMonth(store.db, QDate(2020, 1, 1), {QStringLiteral("Bench"), {}}))
            state.SkipWithError("closing failed");
        state.counters["raw"] = run.records.size();
        state.ResumeTiming();
        tekvora::app::ProgressSink sink;
        if (!postRawScanRecords(store.db, sink).ok())
            state.SkipWithError("posting failed");
    }
}
// Three iterations for each argument, each with its own freshly built store.
BENCHMARK(postAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
