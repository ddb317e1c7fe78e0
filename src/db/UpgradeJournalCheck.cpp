/*
 * Decides whether a journal found at start-up may be acted on, and gives a German reason when it
 * may not. The old version must be below the current one. The recorded backup path must, after
 * cleaning, be the client's own backup directory for that version, and it must not be a symbolic
 * link. Once the stage says the copy is complete, the copy must fit the journal. For a new client
 * the copy holds no store and the data directory holds only an unfinished copy of the template.
 * Otherwise the copy must be a readable store of exactly the recorded version.
 */
#include "db/UpgradeJournalCheck.h"

#include "app/ClientDirs.h"
#include "app/VersionFile.h"
#include "db/ClientUpgrade.h"
#include "db/Database.h"
#include "db/DbTexts.h"
#include "db/UpgradeFiles.h"
#include "db/UpgradeJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tekvora::db {

namespace {

// Files are compared 64 KiB at a time, so large database files are never read whole.
constexpr qint64 kChunkSize = 64 * 1024;

/// True when `copy` holds the first bytes of `original` (all of them or fewer): what an
/// interrupted copy leaves.
bool isBeginningOf(const QString &copy, const QString &original)
{
    QFile in(copy);
    QFile reference(original);
    // A copy that is larger than the original cannot be a beginning of it. A file that cannot be
    // opened, on either side, also counts as no match.
    if (!in.open(QIODevice::ReadOnly) || !reference.open(QIODevice::ReadOnly) || in.size() > reference.size())
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunkSize);
        // An empty chunk before atEnd means a read failed. Each chunk is compared with the same
        // number of bytes read next from the original, which the size check guarantees are there.
        if (chunk.isEmpty() || reference.read(chunk.size()) != chunk)
            return false;
    }
    return true;
}

/// The database files of a new client's data directory can only be our own unfinished copy of
/// the template; anything else is a store someone works with.
bool holdsOnlyTemplateCopy(const app::ClientDirs &dirs)
{
    // Missing database files are skipped, so an empty data directory passes. Each file that exists
    // is compared with the file of the same name in the template data directory.
    for (const QString &file : databaseFilesIn(dirs.dataDir())) {
        if (!QFileInfo::exists(file))
            continue;
        const QString original = QDir(dirs.templateDataDir()).filePath(QFileInfo(file).fileName());
        if (!isBeginningOf(file, original))
            return false;
    }
    return true;
}

} // namespace

app::Result<> checkUpgradeJournal(const UpgradeJournal &journal, const app::ClientDirs &dirs)
{
    const QString journalFile = QDir::toNativeSeparators(ClientUpgrade::journalFile(dirs));
    const auto refuse = [&](const QString &reason) {
        return app::failure(texts::journalRefused.arg(journalFile, reason));
    };
    // A negative version, or one at or above the current database version, cannot be the start of
    // an upgrade to the current version.
    if (journal.oldVersion < 0 || journal.oldVersion >= kCurrentDatabaseVersion)
        return refuse(texts::journalVersionWrong.arg(journal.oldVersion));
    const QString ownCopy = ClientUpgrade::backupDirFor(dirs, journal.oldVersion);
    const QFileInfo copy(journal.backupDir);
    // cleanPath makes spellings such as a trailing separator or "." segments compare equal. A
    // symbolic link is refused even when its name matches.
    if (QDir::cleanPath(journal.backupDir) != QDir::cleanPath(ownCopy) || copy.isSymLink())
        return refuse(texts::journalNamesOtherDir.arg(QDir::toNativeSeparators(journal.backupDir)));
    // While the copy was still being made, its contents are not examined; a matching name and a
    // valid version are enough.
    if (journal.stage == UpgradeJournal::Stage::BackingUp)
        return {};

    // A missing copy is reported with its own message, without the journal-refused wrapper that
    // refuse adds.
    if (!copy.isDir())
        return app::failure(texts::backupMissing.arg(journal.backupDir));
    if (journal.newClient) {
        // For a new client, a store in the backup copy or any non-template data in the data
        // directory means the journal does not describe a new client.
        if (holdsDatabase(journal.backupDir) || !holdsOnlyTemplateCopy(dirs))
            return refuse(texts::journalNotNewClient);
        return {};
    }
    const app::Result<void> store = checkStore(journal.backupDir);
    if (!store.ok())
        return refuse(
            texts::journalBackupUnreadable.arg(QDir::toNativeSeparators(journal.backupDir), store.errorText()));
    // The version stored in the backup copy must equal the journal's old version.
    const int version = app::readDatabaseVersion(journal.backupDir);
    if (version != journal.oldVersion)
        return refuse(texts::journalBackupVersion.arg(QDir::toNativeSeparators(journal.backupDir))
                          .arg(version)
                          .arg(journal.oldVersion));
    return {};
}

} // namespace tekvora::db
