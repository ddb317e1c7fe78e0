// Backups of a data directory of about 200 MB, most of it one store of realistic records (three
// years of site visits with their persons and activities), the rest import files and print forms.
// Measures, in the same run, writing the archive against `gzip -9` over the same files (the target
// is 1.8 times gzip's speed on two cores), restoring with its full check (target 150 MB/s of
// restored data), and the memory the writer needs on top.
//
// The client is built once below $TMPDIR/tekvora-bench-backup and reused by later runs.

#include "UpgradeFixture.h"
#include "support/PresetPrompt.h"

#include "app/ProgressSink.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupRun.h"
#include "db/BulkStatement.h"
#include "db/Database.h"
#include "db/StorageValue.h"
#include "db/TableCreation.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>

#include "BenchMain.h"

#include <benchmark/benchmark.h>

using namespace tekvora;
using namespace tekvora::backup;
namespace fx = tekvora::test::upgradefixture;

namespace {

// fillStore spreads this many visits over 1096 days in order, about 210 a day.
constexpr int kVisits = 230000;
// Mean crew size. fillStore draws each crew from 1 to 2 × 3 − 1 = 5 persons with equal odds, which
// averages 3.
constexpr int kPersonsPerVisit = 3;
// writeOtherFiles stops once at least this many bytes are written. The last file can overshoot, so
// the total is this or a little more.
constexpr qint64 kOtherFilesBytes = 12 * 1024 * 1024;
// Word lists that pick combines into site names, person names and file lines.
const QStringList kStreets = {"Hauptstraße", "Bahnhofstraße", "Gartenweg",    "Lindenallee",
                              "Am Markt",    "Schulstraße",   "Kirchplatz",   "Industriestraße",
                              "Ringstraße",  "Mühlenweg",     "Goethestraße", "Bergstraße"};
const QStringList kKinds = {"Praxis",   "Kanzlei", "Autohaus", "Bäckerei", "Sparkasse",  "Kita",       "Büro",
                            "Apotheke", "Schule",  "Rathaus",  "Hotel",    "Supermarkt", "Arztpraxis", "Fitnessstudio"};
const QStringList kFirstNames = {"Anna", "Jürgen", "Petra",  "Mehmet", "Olga",  "Thomas", "Sabine", "Dariusz",
                                 "Elif", "Klaus",  "Monika", "Stefan", "Irina", "Hans",   "Fatma",  "Uwe"};
const QStringList kLastNames = {"Müller", "Schmidt",  "Yilmaz", "Kowalski", "Weber",   "Schäfer", "Becker",
                                "Nowak",  "Hoffmann", "Wagner", "Koch",     "Richter", "Klein",   "Wolf"};
const QStringList kActivities = {"Unterhaltsreinigung", "Glasreinigung",        "Grundreinigung", "Sanitärreinigung",
                                 "Teppichreinigung",    "Treppenhausreinigung", "Winterdienst",   "Außenanlagen",
                                 "Fensterrahmen",       "Küchenreinigung",      "Müllentsorgung", "Desinfektion"};

// bounded(size) yields 0 to size − 1, so every entry is equally likely.
QString pick(const QStringList &list, QRandomGenerator &random)
{
    return list.at(int(random.bounded(quint32(list.size()))));
}

// Minutes past a day roll into the following days. For example, 1500 gives day + 1 (1500 / 1440),
// and 1500 % 1440 = 60 gives 01:00.
QString stamp(const QDate &day, int minutes)
{
    return db::dateTimeToStorage(day.addDays(minutes / 1440), QTime(minutes % 1440 / 60, minutes % 60));
}

// Aborts on a failed insert, so no benchmark ever runs over a half-filled store.
void run(db::BulkStatement &statement, const QVariantList &values)
{
    if (const app::Result<> done = statement.exec(values); !done)
        qFatal("sqlite: %s", qPrintable(done.errorText()));
}

// Three years of visits: sites with street addresses, crews of persons with their activities.
void fillStore(QSqlDatabase db)
{
    // A fixed seed makes every build of the client hold the same records, so archive sizes and
    // times compare across runs.
    QRandomGenerator random(2024);
    QStringList sites, persons;
    // 900 site names of the form "kind lastname, street number", with house numbers 1 to 120.
    for (int i = 0; i < 900; ++i)
        sites << pick(kKinds, random) + u' ' + pick(kLastNames, random) + QStringLiteral(", ") + pick(kStreets, random)
                     + u' ' + QString::number(1 + random.bounded(120));
    // 160 staff names of the form "lastname, firstname".
    for (int i = 0; i < 160; ++i)
        persons << pick(kLastNames, random) + QStringLiteral(", ") + pick(kFirstNames, random);
    // All inserts share one transaction, committed after the last visit.
    if (!db.transaction())
        qFatal("cannot begin the fill");
    // ?2 fills both SC_ObjNr and SC_ObjID. The constant columns sit in the SQL, which leaves ten
    // values, given in the order of the list written for each visit.
    db::BulkStatement visit(
        db, "INSERT INTO MdeObj (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, SC_ObjBez, "
            "SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_DauerPers, SC_DauerJob, SC_CalcMode, SC_State, "
            "SC_ScannerID, SC_Ref) VALUES (?1, 0, 1, 0, 0, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 1, ?10, 0)");
    // ?3 fills SC_ObjNr and SC_ObjID, and ?7 fills SC_TaetigNr and SC_TaetigID, so each person row
    // takes eighteen values.
    db::BulkStatement person(
        db,
        "INSERT INTO MdePJ (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, SC_ObjBez, "
        "SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigID, SC_JobID, SC_TaetigText, SC_TourDate, SC_StartPers, "
        "SC_EndPers, SC_DauerPers, SC_StartJob, SC_EndJob, SC_DauerJob, SC_CalcMode, SC_State, SC_ScannerID, "
        "SC_Ref) VALUES (?1, ?2, 2, 0, 0, ?3, ?3, ?4, ?5, ?6, ?7, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, 0, "
        "1, ?17, ?18)");
    // A single counter serves both tables. Each visit takes the next id and each of its persons
    // the ids after it, so ids never repeat across MdeObj and MdePJ.
    qint64 id = 0;
    const QDate first(2023, 1, 2);
    for (int i = 0; i < kVisits; ++i) {
        // Dates advance with i. For example, i = 115000 gives 115000 × 1096 / 230000 = 548 days
        // after first, and the last visit lands on day 1095.
        const QDate date = first.addDays(qint64(i) * 1096 / kVisits);
        const int site = int(random.bounded(quint32(sites.size())));
        // Start in minutes of the day: 300 + 0..1019, from 05:00 to 21:59.
        const int start = 5 * 60 + int(random.bounded(17 * 60));
        // Visits last 10 to 239 minutes.
        const int minutes = 10 + int(random.bounded(230));
        const qint64 visitId = ++id;
        // One of twelve scanner numbers from 4700, shared by the visit and its persons.
        const int scanner = 4700 + int(random.bounded(12));
        // These totals are summed over the crew and written into the visit row.
        double personHours = 0;
        double jobHours = 0;
        const int crew = 1 + int(random.bounded(quint32(2 * kPersonsPerVisit - 1)));
        QVariantList rows;
        for (int p = 0; p < crew; ++p) {
            const int staff = int(random.bounded(quint32(persons.size())));
            const int activity = int(random.bounded(quint32(kActivities.size())));
            const int late = int(random.bounded(15));
            const int jobMinutes = int(random.bounded(quint32(minutes - late))) + 1;
            // Each person is counted from arrival (start + late) to the end of the visit.
            personHours += (minutes - late) / 60.0;
            jobHours += jobMinutes / 60.0;
            // The tour date is stamped at midnight and the job begins on arrival. visitId goes in
            // as the last value (SC_Ref), tying the person row to its visit.
            run(person,
                {++id, p, 1000 + site, sites.at(site), 100 + staff, persons.at(staff), 10 + activity,
                 1 + int(random.bounded(40)), kActivities.at(activity), stamp(date, 0), stamp(date, start + late),
                 stamp(date, start + minutes), (minutes - late) / 60.0, stamp(date, start + late),
                 stamp(date, start + late + jobMinutes), jobMinutes / 60.0, scanner, visitId});
        }
        // The visit row is written after its persons, because its hour totals are only known once
        // the crew loop has run.
        run(visit, {visitId, 1000 + site, sites.at(site), stamp(date, 0), stamp(date, start),
                    stamp(date, start + minutes), minutes / 60.0, personHours, jobHours, scanner});
    }
    if (!db.commit())
        qFatal("cannot commit the fill");
}

// Import files and print forms: text that compresses like the store, some of it larger than a chunk.
void writeOtherFiles(const app::ClientDirs &dirs)
{
    // A fixed seed, so the files are the same on every build.
    QRandomGenerator random(7);
    qint64 written = 0;
    for (int file = 0; written < kOtherFilesBytes; ++file) {
        QByteArray text;
        // Every tenth file gets 40000 lines and the rest 400, so a few files are far larger than
        // the others.
        const int lines = file % 10 == 0 ? 40000 : 400;
        for (int line = 0; line < lines; ++line)
            text += (QString::number(1000 + line) + u';' + pick(kKinds, random) + u' ' + pick(kLastNames, random) + u';'
                     + pick(kStreets, random) + u';' + pick(kActivities, random) + u';'
                     + QString::number(random.bounded(100000) / 100.0) + QStringLiteral("\r\n"))
                        .toLatin1();
        // Files 0, 3, 6 … go to the print forms and the rest to the import directory.
        const QString dir = file % 3 == 0 ? dirs.printFormDir() : dirs.imexDir();
        // Names are zero-padded to four digits: file 7 becomes Datei0007.txt.
        fx::writeTextFile(dir + QStringLiteral("Datei%1.txt").arg(file, 4, 10, QLatin1Char('0')), text);
        written += text.size();
    }
}

// Total size of every file below dir, subdirectories included. It is only used for the size
// report.
qint64 sizeBelow(const QString &dir)
{
    qint64 total = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// The client, built once and kept for later runs.
const app::ClientDirs &client()
{
    // Built once per process. The "complete" marker below lets later processes skip the fill and
    // reuse the directory.
    static const app::ClientDirs dirs = [] {
        const QString root = QDir::tempPath() + QStringLiteral("/tekvora-bench-backup/");
        app::ClientDirs made = fx::clientDirs(root);
        // The marker is written last, so a build that was cut short has none and is wiped and
        // rebuilt from scratch.
        if (!QFileInfo::exists(root + QStringLiteral("complete"))) {
            QDir(root).removeRecursively();
            // The fill uses its own connection name, "Fill", which is closed before the benchmarks
            // run.
            if (!db::createDatabase(QStringLiteral("Fill"), made.dataDir()).ok())
                qFatal("cannot create the benchmark store");
            QElapsedTimer timer;
            timer.start();
            {
                QSqlDatabase db = db::database(QStringLiteral("Fill"));
                // Creates the record tables only when createDatabase has not already made MdePJ.
                if (!db.tables().contains(QStringLiteral("MdePJ"), Qt::CaseInsensitive)
                    && !db::createMdeObjTables(db).ok())
                    qFatal("cannot create the record tables");
                fillStore(db);
            }
            db::closeDatabase(QStringLiteral("Fill"));
            writeOtherFiles(made);
            fx::writeTextFile(root + QStringLiteral("complete"), "");
            std::fprintf(stderr, "client built in %lld ms\n", timer.elapsed());
        }
        // Set on every run, reused or new, so each archive is written into DTBU0001 below the
        // root.
        made.setBackupDir(root + QStringLiteral("DTBU0001/"));
        // Both sizes are in MB of 10^6 bytes. The second sums the data, import and print-form
        // directories.
        std::fprintf(stderr, "store %.1f MB, data to back up %.1f MB\n",
                     QFileInfo(db::databaseFilePath(made.dataDir())).size() / 1e6,
                     (sizeBelow(made.dataDir()) + sizeBelow(made.imexDir()) + sizeBelow(made.printFormDir())) / 1e6);
        return made;
    }();
    return dirs;
}

// Every file in the directories a complete backup covers, the same set the archive writer reads.
// gzip compresses them one at a time.
QStringList filesOf(const app::ClientDirs &dirs)
{
    QStringList files;
    for (const QString &dir : dirs.backupScopeDirs(app::BackupScope::Complete)) {
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// Reads a kB field of /proc/self/status and divides by 1024. For example, "VmRSS: 204800 kB" gives
// 200.0. It returns 0 if the file cannot be read or has no such field.
double residentMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0.0;
}

// On Linux, writing 5 to clear_refs resets VmHWM to the current resident size, so a later VmHWM
// read shows the peak since this call.
void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// A complete backup stamped with the current time. Each BackupRun gets a fresh one.
BackupRequest completeBackup()
{
    BackupRequest request;
    request.kind = app::BackupScope::Complete;
    request.started = QDateTime::currentDateTime();
    return request;
}

// gzip -9 over every file of the backup, one after the other, then the archive of the same files.
void BM_ArchiveAgainstGzip9(benchmark::State &state)
{
    const app::ClientDirs &dirs = client();
    const QStringList files = filesOf(dirs);
    test::PresetPrompt prompt;
    app::ProgressSink progress;
    qint64 bytes = 0;
    // Each iteration times gzip and the archive writer over the same files, one after the other.
    for (auto _ : state) {
        QElapsedTimer gzipTimer;
        gzipTimer.start();
        for (const QString &file : files) {
            // One gzip process per file with its output discarded. Process start-up is counted in
            // the gzip time.
            QProcess gzip;
            gzip.setStandardOutputFile(QProcess::nullDevice());
            gzip.start(QStringLiteral("gzip"), {QStringLiteral("-9"), QStringLiteral("-c"), file});
            // waitForFinished(-1) waits without a time limit. On failure the iteration is marked
            // skipped but goes on.
            if (!gzip.waitForFinished(-1) || gzip.exitCode() != 0)
                state.SkipWithError("gzip failed");
        }
        const double gzipSeconds = seconds(gzipTimer);

        // A new run per iteration, since each one writes and then removes its own archive.
        BackupRun run(dirs, completeBackup());
        QElapsedTimer prepareTimer;
        prepareTimer.start();
        // prepare is timed apart, as snapshot_s, and is not part of the iteration time.
        if (!run.prepare(prompt))
            state.SkipWithError("prepare failed");
        const double prepareSeconds = seconds(prepareTimer);
        // Resident size is taken before the peak reset, so extra_peak_MB is the peak during write
        // minus what was already resident.
        const double before = residentMegabytes("VmRSS:");
        resetPeakMemory();
        QElapsedTimer writeTimer;
        writeTimer.start();
        const app::Result<TDsTable> written = run.write(prompt, progress);
        const double writeSeconds = seconds(writeTimer);
        if (!written)
            state.SkipWithError(qPrintable(written.errorText()));
        // Manual time: only the write itself counts as the iteration's time.
        state.SetIterationTime(writeSeconds);
        bytes = run.scan().totalSize;
        state.counters["gzip9_s"] = gzipSeconds;
        state.counters["snapshot_s"] = prepareSeconds;
        // Above 1 means the writer beat gzip. For example, gzip 36 s against a 20 s write gives
        // 1.8, the target.
        state.counters["ratio_to_gzip9"] = gzipSeconds / writeSeconds;
        state.counters["MB_per_s"] = bytes / 1e6 / writeSeconds;
        state.counters["archive_MB"] = QFileInfo(run.archivePath()).size() / 1e6;
        state.counters["extra_peak_MB"] = residentMegabytes("VmHWM:") - before;
        // The archive is removed so the next repetition writes into the same state.
        QFile::remove(run.archivePath());
    }
    // bytes holds the scanned size of the last iteration, the same every time since the client
    // does not change.
    state.SetBytesProcessed(state.iterations() * bytes);
}
// One iteration per repetition and three repetitions, each timed by hand.
BENCHMARK(BM_ArchiveAgainstGzip9)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// Restoring everything into a copy of the client: reading, expanding and checking every block into
// the replacement directories, the store check, the swap.
void BM_Restore(benchmark::State &state)
{
    const app::ClientDirs &dirs = client();
    test::PresetPrompt prompt;
    app::ProgressSink progress;
    // The archive is written once, untimed, and restored in every iteration.
    BackupRun made(dirs, completeBackup());
    if (!runBackup(made, prompt, progress))
        qFatal("cannot write the archive to restore");
    QTemporaryDir target;
    // Restores into a separate client below a temporary directory, not over the benchmark client.
    const app::ClientDirs restored = fx::clientDirs(target.path() + u'/');
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh restore object per iteration.
        ArchiveRestore restore(restored, prompt, progress);
        QElapsedTimer timer;
        timer.start();
        const app::Result<int> result = restore.restore(made.archivePath());
        // Only the restore call is timed.
        state.SetIterationTime(seconds(timer));
        if (!result)
            state.SkipWithError(qPrintable(result.errorText()));
        bytes = made.scan().totalSize;
        // The timer is read again here, so MB_per_s is based on a slightly longer time than the
        // iteration time.
        state.counters["MB_per_s"] = bytes / 1e6 / seconds(timer);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // Removed after the last repetition, since every iteration reads the same archive.
    QFile::remove(made.archivePath());
}
BENCHMARK(BM_Restore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

// Runs the selected benchmarks inside a QCoreApplication, with no beforeExit step.
int main(int argc, char **argv)
{
    return tekvora::bench::runBenchmarks(argc, argv);
}
