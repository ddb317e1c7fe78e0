// Upgrading a version-125 client with 10,000 sites, 2,000 staff and 500,000 person records.
#include "UpgradeFixture.h"

#include "app/FileUtils.h"
#include "app/PrivateDir.h"
#include "app/UserPrompt.h"
#include "db/ClientUpgrade.h"
#include "db/UpgradeProgress.h"

#include <QTemporaryDir>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

namespace fx = tekvora::test::upgradefixture;
using namespace tekvora;

namespace {

// A prompt that declines every confirmation, swallows information messages and passes error texts
// to qWarning.
class KeepBackups : public app::UserPrompt
{
public:
    bool confirm(const QString &, Preset) override { return false; }
    void inform(const QString &) override {}
    void error(const QString &text) override { qWarning("%s", qPrintable(text)); }
};

// Counts setStatus calls, so the benchmark can report how often the upgrade updates its status.
class CountingProgress : public db::UpgradeProgress
{
public:
    void setStatus(const QString &) override { ++statusUpdates; }
    int statusUpdates = 0;
};

void BM_UpgradeLargeClient(benchmark::State &state)
{
    // The version-125 source client and its three large tables are built once, outside the
    // benchmark loop.
    QTemporaryDir source;
    const app::ClientDirs sourceDirs = fx::clientDirs(source.path() + u'/');
    fx::writeVersion125Client(sourceDirs, 0);
    fx::fillTable(sourceDirs.dataDir(), QStringLiteral("Objekte"), 10000);
    fx::fillTable(sourceDirs.dataDir(), QStringLiteral("Personal"), 2000);
    fx::fillTable(sourceDirs.dataDir(), QStringLiteral("MdePJ"), 500000);
    KeepBackups prompt;

    for (auto _ : state) {
        // Each iteration copies the source data into a new temporary root with the timer paused,
        // so every upgrade starts from unupgraded data and only run() is timed.
        state.PauseTiming();
        QTemporaryDir root;
        app::ClientDirs dirs = fx::clientDirs(root.path() + u'/');
        if (const app::Result<> copied = app::copyTree(sourceDirs.dataDir(), dirs.dataDir()); !copied)
            state.SkipWithError(qPrintable(copied.errorText()));
        app::PrivateDir privateDir;
        CountingProgress progress;
        db::ClientUpgrade upgrade(dirs, privateDir, QStringLiteral("bench"), prompt, progress);
        state.ResumeTiming();

        if (const app::Result<> upgraded = upgrade.run(); !upgraded)
            state.SkipWithError(qPrintable(upgraded.errorText()));
        // The counter records the status updates of the most recent upgrade.
        state.counters["status_updates"] = progress.statusUpdates;
    }
}

} // namespace

// Each of the three repetitions performs a single full upgrade.
BENCHMARK(BM_UpgradeLargeClient)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
