// The master-data lists at size: the site list over 100,000 sites and a sheet of 10,000 site labels,
// each from the store to a PDF, label table included. Run each benchmark alone
// (--benchmark_filter) for its own peak memory.

#include "db/BulkStatement.h"
#include "db/Database.h"
#include "lists/TQRLabels.h"
#include "lists/TQRObjList01.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"

#include <benchmark/benchmark.h>

#include "BenchMemory.h"
#include "GuiBenchMain.h"
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

using namespace tekvora;

namespace {

constexpr int kSites = 100000;
constexpr int kLabelledSites = 10000;

struct Store
{
    Store()
    {
        if (!db::createDatabase(db::kConnectionName, dir.path()).ok)
            qFatal("cannot create the benchmark store");
        QSqlDatabase store = db::database();
        store.transaction();
        db::BulkStatement insert(store, QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Strasse, O_Plz, "
                                                       "O_Ort, O_Selected, O_Aktiv) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
        for (int n = 1; n <= kSites; ++n) {
            if (!insert.exec({n, n, QStringLiteral("Objekt %1").arg(n), QStringLiteral("Hauptstraße %1").arg(n),
                              QStringLiteral("80331"), QStringLiteral("München"), n <= kLabelledSites ? 1 : 0}))
                qFatal("cannot fill the benchmark store: %s", qPrintable(insert.lastError()));
        }
        store.commit();
        bench::resetPeakMemory();
    }

    report::ReportRequest request(const QVariantMap &arguments) const
    {
        return {db::database(), app::ClientDirs(dir.path()), arguments};
    }

    QTemporaryDir dir;
};

std::unique_ptr<Store> g_store; // built on first use, gone before the application

const Store &store()
{
    if (!g_store)
        g_store = std::make_unique<Store>();
    return *g_store;
}

void writeReport(benchmark::State &state, app::Result<std::unique_ptr<report::Report>> report, const QString &pdf)
{
    if (!report) {
        state.SkipWithError(qPrintable(report.errorText()));
        return;
    }
    report::ReportLayout layout(*report.value());
    if (!report::writePdf(layout, pdf))
        state.SkipWithError("PDF not written");
    state.counters["pages"] = layout.pageCount();
}

void BM_SiteListPdf(benchmark::State &state)
{
    const Store &fixture = store();
    // Every site is marked for the list; only the first 10,000 for the labels.
    QSqlDatabase(db::database()).exec(QStringLiteral("UPDATE Objekte SET O_Selected = 1"));
    for (auto _ : state)
        writeReport(state, lists::createSiteList(fixture.request({{QStringLiteral("mode"), 0}})),
                    fixture.dir.filePath(QStringLiteral("Objekte.pdf")));
    QSqlDatabase(db::database())
        .exec(QStringLiteral("UPDATE Objekte SET O_Selected = (O_Nr <= %1)").arg(kLabelledSites));
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_SiteListPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SiteLabelsPdf(benchmark::State &state)
{
    const Store &fixture = store();
    for (auto _ : state)
        writeReport(state,
                    lists::createLabelSheet(lists::LabelSet::Sites, fixture.request({{QStringLiteral("mode"), 0}})),
                    fixture.dir.filePath(QStringLiteral("Etiketten.pdf")));
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_SiteLabelsPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::runGuiBenchmarks(argc, argv, [] {
        g_store.reset();
        db::closeDatabase();
    });
}
