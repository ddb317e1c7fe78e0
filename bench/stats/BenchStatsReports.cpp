// Statistics reports over a busy month: 10,000 visits with 50,000 person records (about 1,000 pages
// of the staff statistics), between two further months of the same size. Measures what the user
// waits for after choosing the form: the marking of the rows the staff view shows plus the PDF,
// and the marking plus the preview's first page.

#include "app/ClientDirs.h"
#include "db/BulkStatement.h"
#include "db/Database.h"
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

#include "BenchMemory.h"
#include "GuiBenchMain.h"
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

using namespace tekvora;
using namespace tekvora::stats;

namespace {

constexpr int kVisitsPerMonth = 10000;
constexpr int kPersonsPerVisit = 5;
constexpr int kSites = 300;
constexpr int kStaff = 80;
const StatsPeriod kMonth{QDate(2026, 11, 1), QDate(2026, 11, 30)};

QString stamp(const QDate &day, int minutes)
{
    return db::dateTimeToStorage(day.addDays(minutes / 1440), QTime(minutes % 1440 / 60, minutes % 60));
}

void run(db::BulkStatement &statement, const QVariantList &values)
{
    if (!statement.exec(values))
        qFatal("sqlite: %s", qPrintable(statement.lastError()));
}

// October to December, each month as busy as the one printed.
void fill(QSqlDatabase db)
{
    db.transaction();
    db::BulkStatement visit(
        db, "INSERT INTO MdeObj (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, SC_ObjBez, "
            "SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_DauerPers, SC_DauerJob, SC_CalcMode, SC_State, "
            "SC_ScannerID, SC_Ref) VALUES (?1, 0, 1, 0, 0, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 1, 4711, 0)");
    db::BulkStatement person(
        db, "INSERT INTO MdePJ (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, SC_ObjBez, "
            "SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigID, SC_JobID, SC_TaetigText, SC_TourDate, SC_StartPers, "
            "SC_EndPers, SC_DauerPers, SC_StartJob, SC_EndJob, SC_DauerJob, SC_CalcMode, SC_State, SC_ScannerID, "
            "SC_Ref) VALUES (?1, 0, 2, 0, 0, ?2, ?2, ?3, ?4, ?5, ?6, 0, 0, ?7, ?8, ?9, ?10, ?11, ?9, ?12, ?13, 0, 1, "
            "4711, ?14)");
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
            const QString start = stamp(date, startMinute);
            const QString end = stamp(date, startMinute + minutes);
            const qint64 visitId = ++id;
            run(visit, {visitId, site, name, db::dateToStorage(date), start, end, minutes / 60.0,
                        kPersonsPerVisit * minutes / 60.0, kPersonsPerVisit * minutes / 60.0});
            for (int p = 0; p < kPersonsPerVisit; ++p) {
                const int staff = 1 + (i * kPersonsPerVisit + p) % kStaff;
                run(person, {++id, site, name, staff, QStringLiteral("Mitarbeiter %1").arg(staff), 1 + p % 3,
                             QStringLiteral("Tätigkeit %1").arg(1 + p % 3), db::dateToStorage(date), start, end,
                             minutes / 60.0, end, minutes / 60.0, visitId});
            }
        }
    }
    db.commit();
    refreshPlannerStatistics(db);
}

struct Store
{
    Store()
    {
        if (!db::createDatabase(db::kConnectionName, dir.path()).ok)
            qFatal("cannot create the benchmark store");
        fill(db::database());
        bench::resetPeakMemory();
    }

    /// "Drucken" in the staff view with the month applied: the marks, then the report.
    std::unique_ptr<report::Report> markedStaffStatistics() const
    {
        if (!markRowsForPrint(db::database(), StatsView::Persons, kMonth, viewRowsSql(StatsView::Persons, kMonth)))
            qFatal("marking failed");
        const StatsPrintJob job{StatsReport::StaffWithActivities, kMonth, {}, false};
        test::PresetPrompt prompt;
        auto report = printforms::prepareForm(
            94000, {db::database(), app::ClientDirs(dir.path() + "/"), job.reportArguments()}, prompt);
        if (!report)
            qFatal("%s", qPrintable(report.errorText()));
        return std::move(report).value();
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

void BM_MarkAndPdf(benchmark::State &state)
{
    const Store &fixture = store();
    int pages = 0;
    for (auto _ : state) {
        const auto report = fixture.markedStaffStatistics();
        report::ReportLayout layout(*report);
        if (!report::writePdf(layout, fixture.dir.filePath(QStringLiteral("Personalstatistik.pdf"))))
            state.SkipWithError("PDF not written");
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_MarkAndPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MarkAndPreviewFirstPage(benchmark::State &state)
{
    const Store &fixture = store();
    for (auto _ : state) {
        const auto report = fixture.markedStaffStatistics();
        report::ReportLayout layout(*report);
        const report::ReportPreview preview(layout);
        benchmark::DoNotOptimize(preview.currentPage());
    }
}
BENCHMARK(BM_MarkAndPreviewFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tekvora::bench::runGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
