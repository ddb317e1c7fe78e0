// The report engine on a long list: the bank list over 100,000 banks (2,000 pages) laid out, written
// as PDF and shown in the preview, and a sheet of 10,000 barcode labels written as PDF. Run each
// benchmark alone (--benchmark_filter) for its own peak memory.

#include "lists/TQRBankList1.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"
#include "report/ui/ReportPreview.h"

#include <benchmark/benchmark.h>

#include "BenchStore.h"
#include "GuiBenchMain.h"
#include <QTemporaryDir>

#include <memory>

using namespace tekvora;

namespace {

constexpr int kBanks = 100000;
constexpr int kLabels = 10000;

// Fills the Banken table with 100,000 rows, each with a distinct name and code: n = 0 gives
// "Filiale 0" with code 10000000, and the last row gets 10099999.
void fill(QSqlDatabase db)
{
    db::BulkStatement insert(db, QStringLiteral("INSERT INTO Banken (BankName, BankBLZ) VALUES (?, ?)"));
    for (int n = 0; n < kBanks; ++n)
        bench::insertRow(insert, {QStringLiteral("Genossenschaftsbank Musterstadt Filiale %1").arg(n),
                                  QString::number(10000000 + n)});
}

const bench::BenchStore &store()
{
    return bench::BenchStore::get(fill);
}

// Builds a fresh report on every call; a creation error stops the process through qFatal, so
// callers always receive a report.
std::unique_ptr<report::Report> bankList()
{
    const bench::BenchStore &fixture = store();
    auto report = lists::createBankList({fixture.database(), fixture.dirs(), {}});
    if (!report)
        qFatal("%s", qPrintable(report.errorText()));
    return std::move(report).value();
}

// Each iteration builds and finishes a complete layout; the page counter keeps the count from the
// last iteration.
void BM_LayoutBankList(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        const auto report = bankList();
        report::ReportLayout layout(*report);
        layout.finish();
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
    // Peak resident memory covers the whole process, which is why the header advises running each
    // benchmark alone.
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_LayoutBankList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BankListPdf(benchmark::State &state)
{
    for (auto _ : state) {
        const auto report = bankList();
        report::ReportLayout layout(*report);
        // A failed write marks the benchmark as skipped with an error, but the iteration still
        // runs to its end.
        if (!report::writePdf(layout, store().filePath(QStringLiteral("Banken.pdf"))))
            state.SkipWithError("PDF not written");
    }
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_BankListPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewFirstPage(benchmark::State &state)
{
    for (auto _ : state) {
        const auto report = bankList();
        report::ReportLayout layout(*report);
        // The preview is built from the full bank-list layout plus an ini file path inside the
        // store, and currentPage is the value kept alive.
        const report::ReportPreview preview(layout, store().filePath(QStringLiteral("TV9001.ini")));
        benchmark::DoNotOptimize(preview.currentPage());
    }
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond);

/// Labels three across as the label sheets print them: number and name above the bars.
std::unique_ptr<report::Report> labelSheet()
{
    using namespace report;
    // Builds the label report in memory: three columns 5 apart, a single detail band, and three
    // data fields bound to L_Field1 to L_Field3.
    auto report = std::make_unique<Report>(QStringLiteral("TQRLabelBench"), QStringLiteral("Labels"));
    report->page().columns = 3;
    report->page().columnSpacingMm = 5;
    report->addBand(QStringLiteral("DetailBand1"), BandType::Detail, 140);
    report->addDataField(QStringLiteral("QRDBTextNr"), {4, 4, 60, 19}, QStringLiteral("L_Field1")).font.style.bold =
        true;
    report->addDataField(QStringLiteral("QRDBTextName"), {70, 4, 150, 19}, QStringLiteral("L_Field2")).font.style.bold =
        true;
    // Only the third field gets the barcode font name; the first two are set bold.
    report->addDataField(QStringLiteral("QRDBTextBarcode"), {4, 30, 220, 100}, QStringLiteral("L_Field3")).font.name =
        QStringLiteral("IDAutomationHC39M");
    // Row n holds the number, the name and the barcode text, in the order of the column list; n =
    // 7 gives {7, "Objekt 7", "!ON7!"}.
    QList<QVariantList> rows;
    for (int n = 1; n <= kLabels; ++n)
        rows.append(QVariantList{n, QStringLiteral("Objekt %1").arg(n), QStringLiteral("!ON%1!").arg(n)});
    report->setRows(std::make_unique<MemoryRows>(
        QStringList{QStringLiteral("L_Field1"), QStringLiteral("L_Field2"), QStringLiteral("L_Field3")}, rows));
    return report;
}

void BM_LabelsPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const auto report = labelSheet();
        report::ReportLayout layout(*report);
        if (!report::writePdf(layout, dir.filePath(QStringLiteral("Labels.pdf"))))
            state.SkipWithError("PDF not written");
        // The page count is read after writePdf, from the same layout.
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LabelsPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Hands BenchStore::drop to runGuiBenchmarks together with the command-line arguments.
    return bench::runGuiBenchmarks(argc, argv, bench::BenchStore::drop);
}
