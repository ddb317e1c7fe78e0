/*
 * Runs backups without asking, before posting and before a restore, and prunes old automatic
 * backups. Both entry points fill a BackupRequest and go through writeAutomaticBackup, which
 * forces the backup directory and the automatic flag and runs the usual backup path. Pruning reads
 * each archive's header to find the automatic ones and groups them by the kind letter in the name.
 */
#include "backup/AutoBackup.h"

#include "app/Dates.h"
#include "app/FileUtils.h"
#include "app/ProgressSink.h"
#include "backup/ArchiveName.h"
#include "backup/ArchiveReader.h"
#include "backup/BackupRun.h"
#include "backup/BackupTexts.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>

namespace tekvora::backup {

bool autoBackupBeforePostingWanted(QSqlDatabase db)
{
    QSqlQuery query(db);
    // Reads only the first company by F_ID; a failed query, no row or a false value all mean no
    // backup.
    return query.exec(QStringLiteral("SELECT F_AutoSichernRechErst FROM Firmen ORDER BY F_ID LIMIT 1")) && query.next()
           && query.value(0).toBool();
}

namespace {

// An automatic backup into the backup directory, without a question; the path written, empty when
// there was nothing to save.
app::Result<QString> writeAutomaticBackup(const app::ClientDirs &dirs, app::UserPrompt &prompt, BackupRequest request)
{
    // Overrides whatever destination the caller set.
    request.destination = BackupDestination::Backup;
    request.automatic = true;
    BackupRun run(dirs, request);
    app::ProgressSink progress;
    const app::Result<BackupEnd> end = runBackup(run, prompt, progress, false);
    if (!end)
        return end.error();
    // Any end other than Written yields an empty path, which callers pass on as success.
    return end.value() == BackupEnd::Written ? run.archivePath() : QString();
}

} // namespace

app::Result<> autoBackupBeforePosting(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt,
                                      const QDateTime &now)
{
    if (!autoBackupBeforePostingWanted(db))
        return {};
    BackupRequest request;
    request.kind = app::BackupScope::Movement;
    request.description = texts::autoBackupBeforePostingDescription(app::dateText(now.date()));
    request.started = now;
    const app::Result<QString> written = writeAutomaticBackup(dirs, prompt, request);
    // Wraps the error's text in the posting text and keeps its error code.
    if (!written)
        return app::failure(texts::autoBackupBeforePostingFailed(written.errorText()), written.errorCode());
    // Runs only after a successful backup; the deleted names are dropped, and a file that will not
    // delete does not fail posting.
    pruneAutomaticBackups(destinationDir(dirs, BackupDestination::Backup));
    return {};
}

app::Result<QString> autoBackupBeforeRestore(const app::ClientDirs &dirs, app::UserPrompt &prompt,
                                             app::BackupScope kind, const QString &archiveName, const QDateTime &now)
{
    BackupRequest request;
    request.kind = kind;
    request.description = texts::autoBackupBeforeRestoreDescription(app::dateText(now.date()));
    request.comment = texts::autoBackupBeforeRestoreComment(archiveName);
    request.started = now;
    const app::Result<QString> written = writeAutomaticBackup(dirs, prompt, request);
    // Wraps the error's text in the restore text and keeps its error code.
    if (!written)
        return app::failure(texts::autoBackupBeforeRestoreFailed(written.errorText()), written.errorCode());
    return written;
}

QStringList pruneAutomaticBackups(const QString &dir, int keep)
{
    QHash<QChar, QStringList> automatic;
    const QStringList names =
        QDir(dir).entryList({QStringLiteral("*.") + kArchiveExtension}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        if (!isArchiveName(name))
            continue;
        const std::optional<ArchiveHeader> header = readArchiveHeader(QDir(dir).filePath(name));
        // A header that cannot be read counts as not automatic, so such a file is never deleted.
        if (header && header->automatic)
            automatic[archiveKindLetter(name)] << name;
    }
    QStringList deleted;
    for (const QStringList &newestFirst : std::as_const(automatic))
        for (const QString &name : newestFirst.mid(keep))
            if (app::deleteFileForced(QDir(dir).filePath(name)))
                deleted << name;
    return deleted;
}

} // namespace tekvora::backup
