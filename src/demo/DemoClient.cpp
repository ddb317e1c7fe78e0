/*
 * Sets up and fills the demo client. setUpDemoClient clears what an unfinished fill left behind,
 * runs the client upgrade and hands over to fillDemoClient. fillDemoClient marks the root as being
 * filled and opens its own named connection through DemoStore. It writes the master data when the
 * store has no site yet, walks the requested days week by week through HistoryFill, and marks the
 * root complete only at the end. HistoryFill turns each crew's generated scans into a scan file,
 * runs the program's scan processing on it and records the scanner as read; after all crews it
 * runs the week's check and posting. DemoStore, HistoryFill and fillDemoClient all reach the
 * database through the name kConnection, so a HistoryFill may only be used while a DemoStore is
 * open.
 */
#include "demo/DemoClient.h"

#include "app/ClientDirs.h"
#include "app/ProgressSink.h"
#include "app/AppTexts.h"
#include "db/ClientUpgrade.h"
#include "db/Database.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoMasterData.h"
#include "demo/DemoScans.h"
#include "demo/DemoTexts.h"
#include "demo/QuietPrompt.h"
#include "posting/PostingActions.h"
#include "posting/ScanProcessing.h"
#include "scanner/ScanFile.h"
#include "scanner/ScanSettings.h"
#include "scanner/ScannerId.h"
#include "scanner/ScannerRegister.h"
#include "scanner/StandardNumbers.h"
#include "stats/StatsQuery.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>

namespace tekvora::demo {

namespace {

const QString kConnection = QStringLiteral("TekvoraDemo");

/// The demo's own connection to the client's store, for the length of one fill.
class DemoStore
{
public:
    // Opens on construction and closes in the destructor, so every return path of fillDemoClient
    // closes the connection. A failed open is kept rather than thrown, so callers must check
    // opened() before using the connection.
    explicit DemoStore(const QString &dataDir) : m_opened(db::openDatabase(kConnection, dataDir)) {}
    ~DemoStore() { db::closeDatabase(kConnection); }
    DemoStore(const DemoStore &) = delete;
    DemoStore &operator=(const DemoStore &) = delete;

    const app::Result<void> &opened() const { return m_opened; }

private:
    app::Result<void> m_opened;
};

// Gives 0 both for an empty table and for a query that fails.
int countOf(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT count(*) FROM ") + table) && query.next() ? query.value(0).toInt() : 0;
}

/// Posts the crews' scans week by week: each crew's scanner is read after its week into the scan file, which
/// is processed; then the office checks and posts the week.
class HistoryFill
{
public:
    // Settings that fail to load fall back to the unread defaults, so the standard numbers are
    // still set. The load error is kept in m_settingsRead and makes the first crewWeek call fail.
    HistoryFill(const app::ClientDirs &dirs, const DemoCatalog &catalog, const DemoMarker &marker)
        : m_dirs(dirs), m_catalog(catalog), m_marker(marker), m_db(db::database(kConnection))
    {
        const app::Result<scanner::ScanSettings> loaded =
            scanner::loadScanSettings(scanner::scanSettingsPath(dirs.scanDir()), scanner::ScanSettings{});
        const scanner::ScanSettings settings = loaded.valueOr(scanner::unreadScanSettings({}));
        // toInt gives 0 for setting text that is not a number.
        m_standards = {settings.standardSite.toInt(), settings.standardPerson.toInt()};
        if (!loaded)
            m_settingsRead = loaded.error();
    }

    app::Result<int> week(const QDate &first, const QDate &last);

private:
    app::Result<bool> crewWeek(int crew, const QDate &first, const QDate &last);
    static app::Error failed(const QDate &first, const QString &reason)
    {
        return app::failure(texts::weekFailed(first, reason));
    }

    const app::ClientDirs &m_dirs;
    const DemoCatalog &m_catalog;
    const DemoMarker &m_marker;
    QSqlDatabase m_db;
    QuietPrompt m_prompt;
    scanner::StandardNumbers m_standards;
    app::Result<> m_settingsRead;
};

// Returns false when the crew has no scans in these days, and true once its file is written,
// processed and the scanner is marked read. Every failure becomes an error naming the week.
app::Result<bool> HistoryFill::crewWeek(int crew, const QDate &first, const QDate &last)
{
    if (!m_settingsRead)
        return failed(first, m_settingsRead.errorText());
    QList<DemoScan> scans = crewScans(m_catalog, crew, first, last, m_marker.seed, m_marker.liveDay);
    if (scans.isEmpty())
        return false;
    // By the calendar week, so a week read in two parts has the same clock as one read whole.
    const int clockAhead = scannerClockAhead(crew, first.addDays(1 - first.dayOfWeek()), m_marker.seed);
    // first.addDays(1 - dayOfWeek) is the calendar week's Monday: a Wednesday (3) goes back two
    // days.
    for (DemoScan &scan : scans)
        scan.time = scan.time.addSecs(clockAhead);
    const DemoCrew &scannerCrew = m_catalog.crews[crew];
    QList<QByteArray> lines;
    lines.reserve(scans.size() + 1);
    // The header line names the scanner by the device id built from the catalog's hex digits; one
    // line per scan follows it.
    lines << "SC_ID:" + scanner::deviceIdText(QByteArray::fromHex(scannerCrew.deviceId)).toLatin1();
    for (const DemoScan &scan : scans)
        lines << scanner::scanLine(scan.time, scan.barcode);
    // The path depends only on the scan directory, so each crew's file is written and processed
    // before the next crew's file replaces it.
    const QString scanFile = scanner::scanFilePath(m_dirs.scanDir());
    if (const app::Result<void> written = scanner::writeScanFile(scanFile, lines); !written)
        return app::failure(texts::scanFileNotWritten(written.errorText()));

    // Read on the morning after the week, one crew after the other.
    const QDateTime readAt = QDateTime(last.addDays(1), QTime(7, 0)).addSecs(60 * crew);
    // For crew 2 and a week ending on a Sunday, readAt is Monday 07:02. A run that reports any
    // problem counts as failed even when ok() holds; the first problem becomes the reason,
    // otherwise a text naming the scan file.
    const posting::ScanProcessingResult processed =
        posting::processScanFile({m_db, scanFile, m_standards, readAt}, m_prompt);
    if (!processed.ok() || !processed.problems.isEmpty())
        return failed(first, processed.problems.value(0, texts::scanFileNotWritten(scanFile)));
    // Records the office's read time together with the scanner's own clock at that moment, which
    // is readAt plus the same clockAhead added to the scans.
    if (const app::Result<void> marked =
            scanner::ScandevRegister(m_db).markRead({crewScannerId(scannerCrew), readAt, readAt.addSecs(clockAhead)});
        !marked)
        return failed(first, marked.errorText());
    return true;
}

// Reads the crews in catalog order and stops at the first error. It then runs the scan check and,
// only if that succeeds, the posting, even when no crew had scans. Returns how many crews had a
// scan file.
app::Result<int> HistoryFill::week(const QDate &first, const QDate &last)
{
    int files = 0;
    for (int crew = 0; crew < m_catalog.crews.size(); ++crew) {
        const app::Result<bool> read = crewWeek(crew, first, last);
        if (!read)
            return read.error();
        files += read.value() ? 1 : 0;
    }
    // Check and posting report to a local sink, so the caller's progress shows only the week
    // count.
    app::ProgressSink quiet;
    app::Result<> posted = posting::runScanCheck(m_db, m_prompt, quiet);
    if (posted)
        posted = posting::runScanPosting(m_db, m_prompt, quiet);
    if (!posted)
        return failed(first, posted.errorText());
    return files;
}

} // namespace

// Removes the store file with its -wal and -shm companions, the version file, and every file
// directly in the scan directory (hidden ones included); subdirectories are left alone. Missing
// files are skipped. The first file that cannot be removed stops the run, and the files after it
// stay.
app::Result<> clearUnfinishedDemo(const app::ClientDirs &dirs)
{
    const QString store = db::databaseFilePath(dirs.dataDir());
    QStringList files{store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm"), dirs.versionFile()};
    const QDir scanDir(dirs.scanDir());
    for (const QString &name : scanDir.entryList(QDir::Files | QDir::Hidden))
        files << scanDir.filePath(name);
    for (const QString &file : files) {
        if (QFile::exists(file) && !QFile::remove(file))
            return app::failure(texts::unfinishedNotCleared(file));
    }
    return {};
}

app::Result<DemoSummary> setUpDemoClient(app::ClientDirs &dirs, app::PrivateDir &privateDir, DemoMarker marker,
                                         const DemoRequest &request, const QString &programVersion,
                                         app::UserPrompt &prompt, db::UpgradeProgress &upgradeProgress,
                                         app::ProgressSink &progress)
{
    // An unfinished marker keeps its seed but loses filledThrough and liveDay, so the refill
    // starts from the request's first day with the same random data.
    if (!marker.complete) {
        if (app::Result<> cleared = clearUnfinishedDemo(dirs); !cleared)
            return cleared.error();
        marker = DemoMarker{false, marker.seed, {}, {}};
    }
    // The upgrade runs after the clearing, so it finds no old store where one was removed.
    if (const app::Result<> upgraded =
            db::ClientUpgrade(dirs, privateDir, programVersion, prompt, upgradeProgress).run();
        !upgraded)
        return app::failure(app::texts::databasesNotPrepared(upgraded.errorText()));
    return fillDemoClient(dirs, demoCatalog(), marker, request, progress);
}

app::Result<DemoSummary> fillDemoClient(const app::ClientDirs &dirs, const DemoCatalog &catalog, DemoMarker marker,
                                        const DemoRequest &request, app::ProgressSink &progress)
{
    // The marker says "being filled" before the store is touched. If the fill stops anywhere, the
    // next start sees it unfinished and clears everything.
    marker.complete = false;
    if (app::Result<> written = writeDemoMarker(dirs.root(), marker); !written)
        return written.error();
    DemoStore store(dirs.dataDir());
    if (!store.opened())
        return app::failure(texts::storeNotOpened(store.opened().errorText()));
    QSqlDatabase db = db::database(kConnection);

    // Only a store without sites gets master data, so a continued fill does not add them twice.
    if (lacksMasterData(db)) {
        progress.setText(texts::creatingMasterData);
        if (app::Result<> written = writeDemoMasterData(db, catalog); !written)
            return written.error();
    }

    DemoSummary summary;
    QDate first = request.firstDay;
    // Days up to filledThrough are skipped: with filledThrough on the 10th and firstDay on the
    // 1st, filling starts on the 11th.
    if (marker.filledThrough.isValid())
        first = std::max(first, marker.filledThrough.addDays(1));
    if (first <= request.lastDay) {
        summary.from = first;
        summary.to = request.lastDay;
        // Counts the calendar weeks the range touches. From a Wednesday (dayOfWeek 3) to the
        // Sunday 11 days later: (11 + 2) / 7 + 1 = 2 weeks.
        const int weeks = int((first.daysTo(request.lastDay) + first.dayOfWeek() - 1) / 7) + 1;
        progress.setRange(0, weeks);
        HistoryFill history(dirs, catalog, marker);
        int week = 0;
        // Each pass covers its start day up to that calendar week's Sunday or lastDay, whichever
        // comes first. So `monday` is a Monday on every pass except possibly the first.
        for (QDate monday = first; monday <= request.lastDay; ++week) {
            // Cancellation is checked only between weeks; a cancelled fill leaves the marker
            // unfinished.
            if (progress.cancelRequested())
                return app::failure(texts::cancelled);
            progress.setText(texts::fillingWeek(monday, week + 1, weeks));
            const QDate sunday = std::min(monday.addDays(7 - monday.dayOfWeek()), request.lastDay);
            const app::Result<int> files = history.week(monday, sunday);
            if (!files)
                return files.error();
            summary.scanFiles += files.value();
            progress.setValue(week + 1);
            monday = sunday.addDays(1);
        }
        // Statistics are refreshed once after all weeks, and filledThrough moves only when every
        // week has posted.
        stats::refreshPlannerStatistics(db);
        marker.filledThrough = request.lastDay;
    }

    // The counts cover whole tables, so they include days filled by earlier calls.
    summary.visits = countOf(db, QStringLiteral("MdeObj"));
    summary.personRecords = countOf(db, QStringLiteral("MdePJ"));
    marker.complete = true;
    if (app::Result<> written = writeDemoMarker(dirs.root(), marker); !written)
        return written.error();
    return summary;
}

} // namespace tekvora::demo
