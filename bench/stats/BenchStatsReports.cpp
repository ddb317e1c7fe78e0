// Statistics reports over a busy month: 10,000 visits with 50,000 person records (about 1,000 pages
// of the staff statistics), between two further months of the same size. Measures what the user
// waits for after choosing the form: the marking of the rows the staff view shows plus the PDF,
// and the marking plus the preview's first page.

#include "db/StorageValue.h"
#include "printforms/FormPrinting.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"
#include "report/ui/ReportPreview.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsPrintMarking.h"
#include "stats/StatsQuery.h"
#include "support/PresetPrompt.h"

#include <benchmark/benchmark.h>

#include "BenchStore.h"
#include "GuiBenchMain.h"
#include "PostedRows.h"

#include <memory>

using namespace tekvora;
using namespace tekvora::stats;

namespace {

constexpr int kVisitsPerMonth = 10000;
constexpr int kPersonsPerVisit = 5;
constexpr int kSites = 300;
constexpr int kStaff = 80;
const StatsPeriod kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};

// October to December, each month as busy as the one printed.
void fill(QSqlDatabase db)
{
    bench::PostedRows rows(db);
    qint64 id = 0;
    for (int month = 10; month <= 12; ++month) {
        const QDate first(2026, month, 1);
        const int days = first.daysInMonth();
        for (int i = 0; i < kVisitsPerMonth; ++i) {
            const QDate date = first.addDays(qint64(i) * days / kVisitsPerMonth);
            const int startMinute = 6 * 60 + (i % 60) * 10;
            const int minutes = 20 * (1 + i % 9); // thirds of hours round on the report
            const int site = 1 + i % kSites;
            const QString name = QStringLiteral("Objekt %1").arg(site);
            const QString start = bench::stamp(date, startMinute);
            const QString end = bench::stamp(date, startMinute + minutes);
            const qint64 visitId = ++id;
            bench::insertRow(rows.visit, {visitId, site, name, db::dateToStorage(date), start, end, minutes / 60.0,
                                          kPersonsPerVisit * minutes / 60.0, kPersonsPerVisit * minutes / 60.0});
            for (int p = 0; p < kPersonsPerVisit; ++p) {
                const int staff = 1 + (i * kPersonsPerVisit + p) % kStaff;
                bench::insertRow(rows.person,
                                 {++id, site, name, staff, QStringLiteral("Mitarbeiter %1").arg(staff), 1 + p % 3,
                                  QStringLiteral("Tätigkeit %1").arg(1 + p % 3), db::dateToStorage(date), start, end,
                                  minutes / 60.0, end, minutes / 60.0, visitId});
            }
        }
    }
    refreshPlannerStatistics(db);
}

const bench::BenchStore &store()
{
    return bench::BenchStore::get(fill);
}

/// "Drucken" in the staff view with the month applied: the marks, then the report.
std::unique_ptr<report::Report> markedStaffStatistics()
{
    const bench::BenchStore &fixture = store();
    if (!markRowsForPrint(fixture.database(), StatsView::Persons, kMonth, viewRowsSql(StatsView::Persons, kMonth)))
        qFatal("marking failed");
    const StatsPrintJob job{StatsReport::StaffWithActivities, kMonth, {}, false};
    test::PresetPrompt prompt;
    auto report = printforms::prepareForm(94000, {fixture.database(), fixture.dirs(), job.reportArguments()}, prompt);
    if (!report)
        qFatal("%s", qPrintable(report.errorText()));
    return std::move(report).value();
}

void BM_MarkAndPdf(benchmark::State &state)
{
    const bench::BenchStore &fixture = store();
    int pages = 0;
    for (auto _ : state) {
        const auto report = markedStaffStatistics();
        report::ReportLayout layout(*report);
        if (!report::writePdf(layout, fixture.filePath(QStringLiteral("Personalstatistik.pdf"))))
            state.SkipWithError("PDF not written");
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_MarkAndPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MarkAndPreviewFirstPage(benchmark::State &state)
{
    for (auto _ : state) {
        const auto report = markedStaffStatistics();
        report::ReportLayout layout(*report);
        const report::ReportPreview preview(layout, store().filePath(QStringLiteral("TV9001.ini")));
        benchmark::DoNotOptimize(preview.currentPage());
    }
}
BENCHMARK(BM_MarkAndPreviewFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runGuiBenchmarks(argc, argv, bench::BenchStore::drop);
}
