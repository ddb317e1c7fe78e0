// The import of 100,000 sites, half of them already in the table (target under 5 s), and the export of a
// million rows of person times as CDF and fixed-width text (each under 3 s) and as an Excel workbook (under 30 s,
// peak memory under 200 MB).
//
// The stores are built once per run in a temporary directory.

#include "app/TextFile.h"
#include "app/UserPrompt.h"
#include "db/BulkStatement.h"
#include "db/Database.h"
#include "db/SqlHelpers.h"
#include "db/SqlTransaction.h"
#include "db/StorageValue.h"
#include "imex/ImportProgress.h"
#include "imex/ImportRun.h"
#include "imex/QueryExport.h"

#include <QFile>
#include <QTemporaryDir>

#include "BenchMain.h"
#include "BenchMemory.h"

#include <benchmark/benchmark.h>

using namespace tekvora;

namespace {

// Measures a site import into a freshly created store and a query export in three formats.
// BM_ImportSites writes the field map and a 100,000-line semicolon file once. Before each timed
// run it refills the site table so that every even site number already exists, and it aborts
// unless every file row is transferred. BM_Export builds a million person-time rows once in a
// function-local static store and times exportQuery for the format given as the benchmark
// argument, recording peak resident memory and the size of the output file. Any database or import
// error ends the process through qFatal rather than skipping the benchmark.
constexpr int kSites = 100000;
constexpr int kExportRows = 1000000;

// Answers yes to every confirmation, so the import never waits for a person; any error message
// aborts the process, so a failed import cannot pass as a fast one.
class YesPrompt : public app::UserPrompt
{
public:
    bool confirm(const QString &, Preset) override { return true; }
    void inform(const QString &) override {}
    void error(const QString &text) override { qFatal("import: %s", qPrintable(text)); }
};

// Aborts on the first failed bulk insert, so the fixtures never hold fewer rows than the counters
// and checks assume.
void mustRun(db::BulkStatement &statement, const QVariantList &values)
{
    if (const app::Result<> done = statement.exec(values); !done)
        qFatal("sqlite: %s", qPrintable(done.errorText()));
}

/// Every other site of the file already stands in the table, with other names.
void fillExistingSites(QSqlDatabase db)
{
    // The table is emptied first, so each timed iteration starts from the same 50,000 rows
    // whatever the previous import left behind.
    if (const auto emptied = db::execute(QStringLiteral("delete from Objekte"), db); !emptied)
        qFatal("sqlite: %s", qPrintable(emptied.errorText()));
    db::SqlTransaction transaction(db);
    db::BulkStatement insert(db, QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Name1, O_Aktiv) "
                                                "VALUES (?, ?, ?, ?, 1)"));
    // Only even numbers are inserted: n = 2 gives O_ID 1 and O_Nr 2, and n = 100000 gives O_ID
    // 50000, so 50,000 of the 100,000 file numbers already exist, each with an "ALT" match and an
    // old name.
    for (int n = 2; n <= kSites; n += 2)
        mustRun(insert, {n / 2, n, QStringLiteral("ALT %1").arg(n), QStringLiteral("Alter Name %1").arg(n)});
    if (const auto committed = transaction.commit(); !committed)
        qFatal("sqlite: %s", qPrintable(committed.errorText()));
}

void writeSiteFiles(const QString &imexDir)
{
    // Each line of the field map numbers a table field and names the file column it takes; those
    // names must match the header row written below.
    app::writeTextLines(imexDir + QStringLiteral("Objekt.imp"),
                        {QStringLiteral("   1:O_Nr=Nr"), QStringLiteral("   2:O_Match=Match"),
                         QStringLiteral("   3:O_Name1=Name"), QStringLiteral("   4:O_Strasse=Strasse"),
                         QStringLiteral("   5:O_Plz=PLZ"), QStringLiteral("   6:O_Ort=Ort"),
                         QStringLiteral("   7:O_Telefon=Telefon"), QStringLiteral("   8:O_Aktiv=&1")});
    // Each data line quotes every field and separates fields with semicolons, in the header's
    // column order.
    QStringList lines{QStringLiteral("\"Nr\";\"Match\";\"Name\";\"Strasse\";\"PLZ\";\"Ort\";\"Telefon\"")};
    // For n = 250 the street number is 250 % 200 + 1 = 51 and the postcode is 10000 + 250 = 10250;
    // postcodes stay within 10000..99998.
    for (int n = 1; n <= kSites; ++n)
        lines << QStringLiteral("\"%1\";\"OBJEKT %1\";\"Gebäudereinigung Objekt %1\";\"Hauptstraße %2\";\"%3\";"
                                "\"Musterstadt\";\"0123 %1\"")
                     .arg(n)
                     .arg(n % 200 + 1)
                     .arg(10000 + n % 89999);
    app::writeTextLines(imexDir + QStringLiteral("Objekte.asc"), lines);
}

void BM_ImportSites(benchmark::State &state)
{
    QTemporaryDir dir;
    // The trailing slash is needed because the file names are appended directly to this path.
    const QString imexDir = dir.path() + QStringLiteral("/");
    if (!db::createDatabase(QStringLiteral("Import"), dir.filePath(QStringLiteral("Data"))))
        qFatal("no store");
    QSqlDatabase db = db::database(QStringLiteral("Import"));
    writeSiteFiles(imexDir);
    YesPrompt prompt;
    imex::ImportProgress quiet;
    for (auto _ : state) {
        // Pausing keeps the 50,000-row refill out of the measured time.
        state.PauseTiming();
        fillExistingSites(db);
        state.ResumeTiming();
        const imex::ImportOutcome outcome =
            imex::runImport({imex::ImportKind::Sites, imexDir, {}, {}}, db, prompt, quiet);
        // All 100,000 lines, new and already present, must count as transferred, otherwise the run
        // aborts.
        if (outcome.transferred != kSites)
            qFatal("imported %lld", outcome.transferred);
    }
    // An iteration-invariant rate is multiplied by the iteration count and divided by the elapsed
    // time, which gives rows per second over all three iterations.
    state.counters["rows/s"] = benchmark::Counter(double(kSites), benchmark::Counter::kIsIterationInvariantRate);
    // The local handle is dropped before the named connection is closed, so this function no
    // longer holds a copy of it.
    db = QSqlDatabase();
    db::closeDatabase(QStringLiteral("Import"));
}

/// A million person times over a year, as the payroll export reads them.
struct ExportStore
{
    QTemporaryDir dir;
    // Inserts all million rows in one transaction inside the store's own temporary directory,
    // aborting on any failed insert or commit.
    ExportStore()
    {
        if (!db::createDatabase(QStringLiteral("Export"), dir.filePath(QStringLiteral("Data"))))
            qFatal("no store");
        QSqlDatabase db = db::database(QStringLiteral("Export"));
        db::SqlTransaction transaction(db);
        db::BulkStatement insert(db, QStringLiteral("INSERT INTO MdePJ (SC_ID, SC_TourDate, SC_ObjNr, SC_ObjBez, "
                                                    "SC_PersNr, SC_Persname, SC_StartPers, SC_EndPers, SC_DauerPers) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate first(2025, 1, 1);
        for (int i = 1; i <= kExportRows; ++i) {
            // Days cycle through 365 dates from the first. For i = 13 the start is 09:31 (hour 6 +
            // 3, minute 91 % 60), the end is 6300 s later at 11:16, and the stored duration is 1.0
            // + 3 * 0.25 = 1.75.
            const QDate day = first.addDays(i % 365);
            const QTime start(6 + i % 10, (i * 7) % 60);
            const QTime end = start.addSecs(3600 + (i % 5) * 900);
            mustRun(insert, {i, db::dateTimeToStorage(day, QTime(0, 0)), 1000 + i % 900,
                             QStringLiteral("Praxis Müller, Hauptstraße %1").arg(i % 120), 100 + i % 160,
                             QStringLiteral("Schäfer, Petra"), db::dateTimeToStorage(day, start),
                             db::dateTimeToStorage(day, end), 1.0 + (i % 5) * 0.25});
        }
        if (const auto committed = transaction.commit(); !committed)
            qFatal("sqlite: %s", qPrintable(committed.errorText()));
    }
    // The connection is closed in the destructor body, which runs before the temporary directory
    // member is destroyed.
    ~ExportStore() { db::closeDatabase(QStringLiteral("Export")); }
};

void BM_Export(benchmark::State &state)
{
    // Built on the first call and shared by all three format runs; it is destroyed at program
    // exit.
    static ExportStore store;
    const imex::ExportFormat format = imex::ExportFormat(state.range(0));
    const QString path = store.dir.filePath(QStringLiteral("export"));
    app::ProgressSink quiet;
    double peak = 0;
    for (auto _ : state) {
        // The peak is reset before each export, so the counter covers that export alone.
        bench::resetPeakMemory();
        const app::Result<qint64> rows = imex::exportQuery(
            QStringLiteral("select SC_TourDate, SC_ObjNr, SC_ObjBez, SC_PersNr, SC_Persname, SC_StartPers, "
                           "SC_EndPers, SC_DauerPers from MdePJ order by SC_ID"),
            format, path, db::database(QStringLiteral("Export")), quiet);
        // The export must report exactly one million rows, otherwise the process aborts.
        if (!rows || rows.value() != kExportRows)
            qFatal("export: %s", qPrintable(rows.errorText()));
        peak = std::max(peak, bench::peakResidentMegabytes());
    }
    state.counters["peak MB"] = peak;
    // All formats write to the same path, so the size is read right after this format's export.
    state.counters["MB written"] = double(QFile(path).size()) / 1e6;
}

} // namespace

BENCHMARK(BM_ImportSites)->Unit(benchmark::kMillisecond)->Iterations(3);
// One iteration per format; each run overwrites the same export file in the shared store's
// directory.
BENCHMARK(BM_Export)
    ->ArgName("xlsx0_cdf1_fixed2")
    ->Arg(int(imex::ExportFormat::Cdf))
    ->Arg(int(imex::ExportFormat::Fixed))
    ->Arg(int(imex::ExportFormat::Xlsx))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
