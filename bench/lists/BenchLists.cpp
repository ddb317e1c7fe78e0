// The master-data lists at size: the site list over 100,000 sites and a sheet of 10,000 site labels,
// each from the store to a PDF, label table included. Run each benchmark alone
// (--benchmark_filter) for its own peak memory.

#include "lists/TQRLabels.h"
#include "lists/TQRObjList01.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"

#include <benchmark/benchmark.h>

#include "BenchStore.h"
#include "GuiBenchMain.h"

using namespace tekvora;

namespace {

// Times two list reports built from a shared fixture store that holds 100,000 sites, of which the
// first 10,000 are selected. Each benchmark builds its report, lays it out, writes a PDF into the
// fixture directory and records the page count and peak memory. The site-list benchmark marks
// every site selected while it runs and then restores the original selection, so the label
// benchmark finds 10,000 selected sites whichever order the two run in.
constexpr int kSites = 100000;
constexpr int kLabelledSites = 10000;

void fill(QSqlDatabase db)
{
    db::BulkStatement insert(db, QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Strasse, O_Plz, O_Ort, "
                                                "O_Selected, O_Aktiv) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
    // O_Selected is 1 for n up to 10,000 and 0 above, which fixes the label sheet at 10,000 sites.
    for (int n = 1; n <= kSites; ++n)
        bench::insertRow(insert, {n, n, QStringLiteral("Objekt %1").arg(n), QStringLiteral("Hauptstraße %1").arg(n),
                                  QStringLiteral("80331"), QStringLiteral("München"), n <= kLabelledSites ? 1 : 0});
}

const bench::BenchStore &store()
{
    return bench::BenchStore::get(fill);
}

report::ReportRequest allSites(const bench::BenchStore &store)
{
    return {store.database(), store.dirs(), {{QStringLiteral("mode"), 0}}};
}

void writeReport(benchmark::State &state, app::Result<std::unique_ptr<report::Report>> report, const QString &pdf)
{
    // A failed report build marks the benchmark as errored instead of aborting, and no PDF is
    // attempted.
    if (!report) {
        state.SkipWithError(qPrintable(report.errorText()));
        return;
    }
    report::ReportLayout layout(*report.value());
    if (!report::writePdf(layout, pdf))
        state.SkipWithError("PDF not written");
    // The page count comes from the layout, so it is set even when writing the PDF failed.
    state.counters["pages"] = layout.pageCount();
}

void BM_SiteListPdf(benchmark::State &state)
{
    const bench::BenchStore &fixture = store();
    // Every site is marked for the list; only the first 10,000 for the labels.
    fixture.database().exec(QStringLiteral("UPDATE Objekte SET O_Selected = 1"));
    for (auto _ : state)
        writeReport(state, lists::createSiteList(allSites(fixture)), fixture.filePath(QStringLiteral("Objekte.pdf")));
    // Restores the selection that fill made: the comparison gives 1 for O_Nr up to 10,000 and 0
    // beyond.
    QSqlDatabase(db::database())
        .exec(QStringLiteral("UPDATE Objekte SET O_Selected = (O_Nr <= %1)").arg(kLabelledSites));
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_SiteListPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SiteLabelsPdf(benchmark::State &state)
{
    const bench::BenchStore &fixture = store();
    for (auto _ : state)
        writeReport(state, lists::createLabelSheet(lists::LabelSet::Sites, allSites(fixture)),
                    fixture.filePath(QStringLiteral("Etiketten.pdf")));
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_SiteLabelsPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The drop callback is passed so the shared store is removed once the benchmarks end.
    return bench::runGuiBenchmarks(argc, argv, bench::BenchStore::drop);
}
