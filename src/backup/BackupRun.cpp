/*
 * Carries out one backup in two calls on a BackupRun. prepare takes the client lock, creates the
 * target directory, clears leftovers, picks the archive name, copies the live store into a
 * temporary snapshot and scans the kind's directories. write builds the archive header from the
 * request and hands the scanned files to writeArchive. The lock, the snapshot directory and its
 * mark are members, so they last from prepare until the run is destroyed, and the snapshot still
 * exists when write reads it. runBackup chains the steps for callers without a dialog.
 */
#include "backup/BackupRun.h"

#include "app/AppTexts.h"
#include "app/Conversions.h"
#include "app/Dates.h"
#include "app/Drives.h"
#include "app/FileUtils.h"
#include "app/PathUtils.h"
#include "app/UserPrompt.h"
#include "app/VersionFile.h"
#include "backup/ArchiveName.h"
#include "backup/BackupLeftovers.h"
#include "backup/BackupCodes.h"
#include "backup/BackupTexts.h"
#include "backup/StoreSnapshot.h"
#include "db/Database.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tekvora::backup {

namespace {

// The comment's lines joined with CR LF, as the header keeps them.
QString headerComment(const QString &comment)
{
    // CR LF is tried first, so a Windows line break counts as one break, not two: "a\r\nb\nc"
    // becomes "a\r\nb\r\nc". The cut to kCommentLength comes after the join and may fall between a
    // CR and its LF.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    return comment.split(lineEnds).join(QStringLiteral("\r\n")).left(kCommentLength);
}

QString snapshotBase(const app::ClientDirs &dirs)
{
    // Falls back to the system temporary directory when the client's temp directory cannot be
    // created.
    return app::forceDirs(dirs.tempDir()) ? dirs.tempDir() : QDir::tempPath() + QLatin1Char('/');
}

} // namespace

app::BackupScope backupKindOf(int value)
{
    // Values outside 0 to 2, such as -1 or 3, give Movement; values inside are cast directly.
    return value >= 0 && value <= 2 ? app::BackupScope(value) : app::BackupScope::Movement;
}

QString destinationDir(const app::ClientDirs &dirs, BackupDestination destination)
{
    return app::withSlash(destination == BackupDestination::Export ? dirs.exportDir() : dirs.backupDir());
}

BackupRun::BackupRun(const app::ClientDirs &dirs, BackupRequest request)
    : m_dirs(dirs), m_request(std::move(request)), m_lock(m_dirs)
{
}

app::Result<> BackupRun::prepare(app::UserPrompt &prompt)
{
    // A failed acquire returns its result unchanged, before anything on disk is touched.
    if (const app::Result<> locked = m_lock.acquire(); !locked)
        return locked;
    m_targetDir = destinationDir(m_dirs, m_request.destination);
    if (!app::forceDirs(m_targetDir) || !QFileInfo(m_targetDir).isDir())
        return app::failure(texts::targetDirMissing);
    // What killed backups left goes first: a full copy of the store must not lie about. One that will not
    // go is tried again at the next start, which names it.
    static_cast<void>(removeBackupLeftovers({m_targetDir}, m_dirs.tempDir()));
    // The name is chosen only after the leftovers are removed, from the target directory and the
    // request's date and kind.
    m_archiveName = nextArchiveName(m_targetDir, m_request.started.date(), m_request.kind);

    ScanSubstitutes substitutes;
    const QStringList topLevelDirs = m_dirs.backupScopeDirs(m_request.kind);
    // A snapshot is taken only when the kind's directories include the data directory and the
    // store file exists; otherwise the scan reads the directories as they are.
    if (topLevelDirs.contains(m_dirs.dataDir()) && db::databaseFileExists(m_dirs.dataDir())) {
        // The live store may be written meanwhile: its consistent copy goes in under its name.
        const QString live = QFileInfo(db::databaseFilePath(m_dirs.dataDir())).absoluteFilePath();
        m_snapshotDir = std::make_unique<QTemporaryDir>(snapshotBase(m_dirs) + kSnapshotDirTemplate);
        // The mark is made before the copy starts, so the directory is flagged in use while it
        // fills.
        m_snapshotMark = std::make_unique<InUseMark>(m_snapshotDir->path());
        const QString copy = m_snapshotDir->filePath(db::kDatabaseFileName);
        const app::Result<> taken =
            m_snapshotDir->isValid() ? snapshotStore(live, copy) : app::failure(m_snapshotDir->errorString());
        if (!taken)
            return writeFailure(WriteFailure::OpenSource, app::texts::fileNotOpened(live) + u'\n' + taken.errorText());
        // The scan takes the copy's content under the live store's path and skips the live store's
        // -wal, -shm and -journal files.
        substitutes.standIns.insert(live, copy);
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            substitutes.leftOut.insert(live + QLatin1String(suffix));
    }
    m_scan = scanDirectories(topLevelDirs, substitutes);
    return {};
}

bool BackupRun::spaceLooksSufficient() const
{
    // The estimate is in whole KiB. A total of 5,000,000 bytes gives 500,000, then 488, plus 1 is
    // 489, which must be below the target's free KiB.
    return (m_scan.totalSize / 10) / 1024 + 1 < app::freeSpaceKiB(m_targetDir);
}

app::Result<TDsTable> BackupRun::write(app::UserPrompt &prompt, app::ProgressSink &progress,
                                       ArchiveWriteObserver *observer)
{
    // The directory is checked again because the target can change between prepare and write.
    if (!QFileInfo(m_targetDir).isDir())
        return writeFailure(WriteFailure::CreateArchiveDir);
    ArchiveContent content;
    ArchiveHeader &header = content.header;
    // The kind is stored as one digit character: kind 2 gives '2'.
    header.kind = QChar(u'0' + int(m_request.kind));
    header.version = app::intZeros(app::readDatabaseVersion(m_dirs), 4);
    // Date and time come from the same started value that chose the archive name.
    header.date = app::dateText(m_request.started.date());
    header.time = app::timeText(m_request.started.time());
    header.description = m_request.description.left(kDescriptionLength);
    header.comment = headerComment(m_request.comment);
    header.rootLength = qint32(m_dirs.root().size());
    header.automatic = m_request.automatic;
    content.files = m_scan.files;
    return writeArchive(archivePath(), content, prompt, progress, observer);
}

app::Result<BackupEnd> runBackup(BackupRun &run, app::UserPrompt &prompt, app::ProgressSink &progress,
                                 bool askAboutSpace, ArchiveWriteObserver *observer)
{
    if (const app::Result<> prepared = run.prepare(prompt); !prepared)
        return prepared.error();
    // No archive is written, but the lock and the snapshot stay held until the run is destroyed.
    if (!run.hasData())
        return BackupEnd::NothingToSave;
    // Without askAboutSpace, a doubtful estimate does not stop the backup. With it, declining the
    // prompt ends the run as SpaceDeclined.
    if (askAboutSpace && !run.spaceLooksSufficient() && !prompt.confirm(texts::spaceQuestion(run.targetDir())))
        return BackupEnd::SpaceDeclined;
    if (const app::Result<TDsTable> written = run.write(prompt, progress, observer); !written)
        return written.error();
    return BackupEnd::Written;
}

} // namespace tekvora::backup
