// Filling the demo client as "tekvora-cli demo" and "tekvora --demo" do: the master data, then every crew's
// weekly scan file processed, checked and posted through the program's own core. Targets: three months
// under 10 s, 36 months under 60 s.

#include "BenchMain.h"
#include "app/ClientDirs.h"
#include "app/ClientSetup.h"
#include "app/PrivateDir.h"
#include "app/ProgressSink.h"
#include "db/UpgradeProgress.h"
#include "demo/DemoClient.h"
#include "demo/DemoRoot.h"
#include "support/PresetPrompt.h"

#include <QTemporaryDir>

using namespace tekvora;

static void fillDemo(benchmark::State &state)
{
    const int months = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir temp;
        app::ClientDirs dirs(temp.path() + "/tekvora-demo/", 1, temp.path() + "/settings/");
        const app::Result<demo::DemoMarker> marker = demo::claimDemoRoot(dirs.root(), 1);
        app::PrivateDir privateDir;
        test::PresetPrompt prompt;
        if (const auto prepared = app::prepareClientDirs(dirs, privateDir, prompt); !prepared) {
            state.SkipWithError(qPrintable(prepared.errorText()));
            break;
        }
        db::UpgradeProgress upgrade;
        app::ProgressSink progress;
        const app::Result<demo::DemoSummary> filled = demo::setUpDemoClient(
            dirs, privateDir, marker.value(), demo::DemoRequest::monthsUpTo(months, QDate(2026, 11, 30)),
            QStringLiteral("v1.31 [036]"), prompt, upgrade, progress);
        if (!filled)
            state.SkipWithError(qPrintable(filled.errorText()));
        else {
            state.counters["visits"] = filled.value().visits;
            state.counters["person records"] = filled.value().personRecords;
            state.counters["scan files"] = filled.value().scanFiles;
        }
    }
}
BENCHMARK(fillDemo)->Arg(3)->Arg(36)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
