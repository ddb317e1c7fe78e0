/*
 * Runs restores, checks and salvages of one archive. open reads header and directory through
 * ArchiveReader and maps each entry to a target in m_targets, index for index with the table,
 * collecting the top-level directories in order; expandAll then walks the entries in one of three
 * modes. restore holds the client lock and stages every file into the replacement directories of a
 * DirectorySwap. It checks, journals and seals the staged store, and only then closes the
 * program's store, commits the swap and reopens. restoreUndoably wraps restore with a question, an
 * automatic backup and the journal entry passed on through m_journalEntry.
 */
#include "backup/ArchiveRestore.h"

#include "app/AppTexts.h"
#include "app/ClientDataLock.h"
#include "app/FileUtils.h"
#include "app/PathUtils.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/AutoBackup.h"
#include "backup/BackupCodes.h"
#include "backup/BackupRun.h"
#include "backup/BackupTexts.h"
#include "backup/StoreSnapshot.h"
#include "db/Database.h"
#include "records/RecordsTexts.h"
#include "records/RestoreJournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tekvora::backup {

namespace {

// The whole report of a numbered failure, with what it concerns.
app::Error report(const app::Error &failure, const QString &detail = {})
{
    // The detail follows the numbered text after a blank line.
    QString text = texts::restoreFailed(failure.code, failure.text);
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    return app::failure(text, failure.code);
}

app::Error numbered(RestoreFailure code, const QString &detail = {})
{
    return report(app::failure(restoreFailureText(int(code)), int(code)), detail);
}

// SHA-256 of the header and directory, which record every file with its size, time and compressed
// size: enough to tell archives apart without reading a large one a second time.
QString archiveChecksum(const QString &path, qsizetype entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the header and one entry per file are hashed, so the block data are never read.
    const QByteArray described = file.read(kHeaderSize + entries * kEntrySize);
    return QString::fromLatin1(QCryptographicHash::hash(described, QCryptographicHash::Sha256).toHex());
}

} // namespace

ArchiveRestore::ArchiveRestore(const app::ClientDirs &dirs, app::UserPrompt &prompt, app::ProgressSink &progress)
    : m_dirs(dirs), m_prompt(prompt), m_progress(progress)
{
}

void ArchiveRestore::step(Step reached) const
{
    if (stepHook)
        stepHook(reached);
}

app::Result<> ArchiveRestore::open(const QString &archivePath)
{
    // The reader's failure already carries its code; report only turns it into the user's text.
    if (const app::Result<> opened = m_reader.open(archivePath); !opened)
        return report(opened.error());
    const TDsTable &table = m_reader.table();
    m_checksum = archiveChecksum(archivePath, table.size());
    m_archiveName = QFileInfo(archivePath).fileName();
    if (observer)
        observer->opened(table);
    for (const TDsFileEntry &entry : table) {
        // A nullopt is kept for a skipped entry so m_targets stays aligned with the table by
        // index.
        if (entry.compressedSize <= 0) {
            m_targets << std::nullopt; // described but never written: passed over
            continue;
        }
        std::optional<RestoreTarget> target = restoreTarget(entry.directory, m_dirs);
        // One unsafe entry refuses the whole archive before anything is written.
        if (!target)
            return numbered(RestoreFailure::ReadDirectory, texts::unsafeDirectory(entry.directory));
        if (!isPlainFileName(entry.fileName))
            return numbered(RestoreFailure::ReadDirectory, texts::unsafeFileName(entry.fileName));
        // First-seen order without duplicates; the swap is built from this list, and
        // fillReplacements pairs entry i with the swap's replacement i.
        if (!m_topLevelDirs.contains(target->topLevelDir))
            m_topLevelDirs << target->topLevelDir;
        m_targets << target;
    }
    return {};
}

app::Result<int> ArchiveRestore::verify(const QString &archivePath)
{
    if (const app::Result<> opened = open(archivePath); !opened)
        return opened.error();
    return expandAll(Mode::Check);
}

app::Result<int> ArchiveRestore::restore(const QString &archivePath)
{
    app::ClientDataLock lock(m_dirs);
    if (const app::Result<> locked = lock.acquire(); !locked)
        return locked.error();
    // Runs before open and the swap, so a failure here stops before anything is staged.
    if (const app::Result<> recovered = app::recoverDirectorySwap(m_dirs); !recovered)
        return recovered.error();
    if (const app::Result<> opened = open(archivePath); !opened)
        return opened.error();

    app::DirectorySwap swap(m_dirs, m_topLevelDirs, QFileInfo(archivePath).fileName(), m_checksum);
    swap.stepHook = swapStepHook;
    if (const app::Result<> begun = swap.begin(); !begun)
        return begun.error();
    // restored holds the file count or the first failure; each later stage runs only while it
    // holds a count.
    app::Result<int> restored = 0;
    if (const app::Result<> filled = fillReplacements(swap); !filled)
        restored = filled.error();
    else
        restored = expandAll(Mode::Stage);
    if (restored)
        if (const app::Result<> checked = checkStagedStore(swap); !checked)
            restored = checked.error();
    if (!restored) {
        // Any failure abandons the staged directories before the live ones are swapped.
        swap.abandon();
        return restored;
    }
    step(Step::Staged);

    // The store is closed before the data directory it uses is swapped.
    if (store)
        store->close();
    const app::Result<> swapped = swap.commit();
    step(Step::BeforeReopen);
    // Reopened even when the commit failed, so the program gets a store back; the commit's error
    // is reported first.
    const app::Result<> reopened = store ? store->reopen() : app::Result<>();
    if (!swapped)
        return swapped.error();
    if (!reopened)
        return app::failure(texts::reopenFailed(reopened.errorText()));
    return restored;
}

app::Result<std::optional<RestoreDone>> ArchiveRestore::restoreUndoably(const QString &archivePath,
                                                                        const QDateTime &now)
{
    app::ClientDataLock lock(m_dirs);
    if (const app::Result<> locked = lock.acquire(); !locked)
        return locked.error();
    RestoreDone done;
    // An archive without a readable header is refused by the restore itself, with its number.
    if (const std::optional<ArchiveHeader> header = readArchiveHeader(archivePath)) {
        // Declining returns an empty optional before any backup or change.
        if (!m_prompt.confirm(texts::replaceTodaysDataQuestion(header->date), app::UserPrompt::Preset::No))
            return std::optional<RestoreDone>();
        const app::Result<QString> saved = autoBackupBeforeRestore(
            m_dirs, m_prompt, backupKindOf(header->kind.digitValue()), QFileInfo(archivePath).fileName(), now);
        if (!saved)
            return saved.error();
        done.undoBackup = saved.value();
        // Set only here, so only a restore the user starts is journaled into the staged store; it
        // is reset right after the restore.
        m_journalEntry = JournalEntry{header->date, QFileInfo(done.undoBackup).fileName()};
    }
    const app::Result<int> restored = restore(archivePath);
    m_journalEntry.reset();
    // Pruned whether the restore succeeded or not.
    pruneAutomaticBackups(destinationDir(m_dirs, BackupDestination::Backup));
    if (!restored)
        return restored.error();
    done.files = restored.value();
    return std::optional(done);
}

app::Result<> ArchiveRestore::fillReplacements(const app::DirectorySwap &swap)
{
    // Index i is used both for m_topLevelDirs and for the swap's replacement, relying on the swap
    // keeping the order it was given.
    for (int i = 0; i < swap.targets().size(); ++i) {
        const QString target = m_topLevelDirs.at(i);
        const QString replacement = swap.replacementDirOf(i);
        // A target that does not exist yet has nothing to copy.
        if (!QFileInfo(target).isDir())
            continue;
        // The data directory keeps only its subdirectories; the others start as they are.
        app::Result<> copied;
        // Top-level files of the data directory come only from the archive; copying stops at the
        // first subdirectory that fails.
        if (target == m_dirs.dataDir()) {
            const QStringList subdirectories = QDir(target).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &name : subdirectories)
                if (copied)
                    copied = app::copyTree(target + name, replacement + QLatin1Char('/') + name);
        } else {
            copied = app::copyTree(target, replacement);
        }
        if (!copied)
            return numbered(RestoreFailure::CreateFile, texts::stagingFailed(target) + u'\n' + copied.errorText());
    }
    return {};
}

QString ArchiveRestore::writtenDirOf(const RestoreTarget &target, Mode mode, const QString &salvageRoot) const
{
    RestoreTarget written = target;
    // Stage writes into the target's replacement; Salvage mirrors the path below the root, so
    // Data0001 lands in salvageRoot + "Data0001/". Check never gets here.
    if (mode == Mode::Stage)
        written.topLevelDir = app::DirectorySwap::replacementDirOf(target.topLevelDir) + QLatin1Char('/');
    else
        written.topLevelDir = salvageRoot + QDir(m_dirs.root()).relativeFilePath(target.topLevelDir) + QLatin1Char('/');
    return written.directory();
}

app::Result<int> ArchiveRestore::expandAll(Mode mode, const QString &salvageRoot)
{
    const TDsTable &table = m_reader.table();
    // Progress counts compressed bytes and advances for failed files too.
    m_progress.setRange(0, m_reader.compressedTotal());
    qint64 done = 0;
    int restored = 0;
    std::optional<app::Error> lastFailure;
    m_damaged.clear();
    for (int i = 0; i < table.size(); ++i) {
        const std::optional<RestoreTarget> &target = m_targets.at(i);
        // Skipped entries count neither as restored nor as damaged.
        if (!target)
            continue;
        const TDsFileEntry &entry = table.at(i);
        if (observer)
            observer->fileStarted(i, target->directory());
        // Check inflates and size-checks each block into a sink that accepts everything, writing
        // nothing.
        const app::Result<> expanded =
            mode == Mode::Check ? m_reader.expand(i, [](QByteArrayView) { return true; })
                                : expandInto(i, writtenDirOf(*target, mode, salvageRoot) + entry.fileName, mode);
        done += entry.compressedSize;
        m_progress.setValue(done);
        if (observer)
            observer->fileFinished(i, expanded.ok());
        if (expanded) {
            ++restored;
            continue;
        }
        // Named relative to the root by its live location, e.g. "Data0001/Version.Dat", even in a
        // salvage.
        m_damaged << QDir(m_dirs.root()).relativeFilePath(target->directory() + entry.fileName);
        // Declining the question below goes on with the next file, but the result still fails, so
        // a Stage restore is abandoned anyway.
        lastFailure = expanded.error();
        // A salvage takes what it can; a restore that cannot be whole may as well stop.
        if (mode != Mode::Salvage && m_prompt.confirm(texts::abortRestoreQuestion))
            break;
    }
    // The code is the one of the last file that failed; the report names every damaged file.
    if (lastFailure)
        return report(*lastFailure, texts::damagedFiles(m_damaged));
    return restored;
}

app::Result<> ArchiveRestore::expandInto(int index, const QString &file, Mode mode)
{
    const TDsFileEntry &entry = m_reader.table().at(index);
    const RestoreTarget &target = *m_targets.at(index);
    const auto failed = [](RestoreFailure code) { return app::failure(restoreFailureText(int(code)), int(code)); };
    // Only the data directory is emptied; a protected file elsewhere is replaced only when the user agrees.
    const QString live = target.directory() + entry.fileName;
    // Only Stage asks: the data directory's replacement starts without files, and Check and
    // Salvage leave the live files alone.
    if (mode == Mode::Stage && target.topLevelDir != m_dirs.dataDir() && app::isWriteProtected(live)
        && !m_prompt.confirm(app::texts::writeProtected(live)))
        return failed(RestoreFailure::CreateFile);
    QFile out(file);
    // An existing file, such as one copied by fillReplacements, is deleted forcibly before a
    // truncating open.
    if (!QDir().mkpath(QFileInfo(file).path()) || (out.exists() && !app::deleteFileForced(file))
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(RestoreFailure::CreateFile);
    app::Result<> written = m_reader.expand(
        index, [&out](QByteArrayView bytes) { return out.write(bytes.data(), bytes.size()) == bytes.size(); });
    // An invalid DOS time leaves the modification time as written.
    const QDateTime time = fromDosFileTime(entry.fileTime);
    // Flush, time stamp and close are checked only after the block expanded whole; any of them
    // failing counts as a write failure.
    if (written
        && (!out.flush() || (time.isValid() && !out.setFileTime(time, QFileDevice::FileModificationTime))
            || !app::closeBinFile(out)))
        written = failed(RestoreFailure::WriteFile);
    if (!written)
        out.remove(); // no half file, least of all among the salvaged ones
    return written;
}

app::Result<SalvageReport> ArchiveRestore::salvage(const QString &archivePath, const QString &folder)
{
    // The folder is compared in absolute, cleaned form in both directions, so it may neither lie
    // inside a client directory nor contain one.
    const QString root = app::withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    for (const QString &live : m_dirs.backupScopeDirs(app::BackupScope::Complete))
        if (root.startsWith(live) || live.startsWith(root))
            return app::failure(texts::salvageFolderInData(folder));
    // An existing folder must be empty, hidden and system entries included.
    if (QFileInfo::exists(root)
        && !QDir(root).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return app::failure(texts::salvageFolderNotEmpty(folder));
    // The archive is opened before the folder is created, so an unreadable one leaves no folder
    // behind.
    if (const app::Result<> opened = open(archivePath); !opened)
        return opened.error();
    if (!app::forceDirs(root))
        return app::failure(app::texts::dirNotCreated(folder));
    const app::Result<int> saved = expandAll(Mode::Salvage, root);
    SalvageReport salvaged;
    salvaged.folder = root;
    // Entries with a target minus the damaged ones: 10 targets and 2 damaged give 8, since a
    // salvage never stops early.
    salvaged.saved = int(std::count_if(m_targets.begin(), m_targets.end(), [](const auto &t) { return t.has_value(); }))
                     - int(m_damaged.size());
    salvaged.damaged = m_damaged;
    // Damaged files are reported here, not as a failed result; salvage fails only on the checks
    // before expanding.
    salvaged.lastFailureCode = saved ? 0 : saved.errorCode();
    return salvaged;
}

app::Result<> ArchiveRestore::journalStagedRestore(const QString &stagedDataDir) const
{
    const QString connection = QStringLiteral("RestoreJournal");
    app::Result<> journaled = db::openDatabase(connection, stagedDataDir);
    if (journaled) {
        records::CorrectionOrigin origin;
        origin.source = journalSource;
        // Dereferenced without a check, since its only caller calls it when m_journalEntry is set.
        origin.reason = records::texts::restoreReason(m_journalEntry->archiveDate);
        journaled =
            records::journalRestore(db::database(connection), origin, m_archiveName, m_journalEntry->undoBackup);
    }
    // Closed on every path, whether opening or journaling failed.
    db::closeDatabase(connection);
    if (!journaled)
        return app::failure(texts::restoreNotJournaled(journaled.errorText()));
    return {};
}

app::Result<> ArchiveRestore::checkStagedStore(app::DirectorySwap &swap) const
{
    // An archive without the data directory has no store to check, journal or seal.
    const qsizetype data = m_topLevelDirs.indexOf(m_dirs.dataDir());
    if (data < 0)
        return {};
    const QString storeFile = db::databaseFilePath(swap.replacementDirOf(int(data)));
    // A staged store that fails the check ends the restore before the swap.
    if (const app::Result<> checked = checkStoreFile(storeFile); !checked)
        return app::failure(texts::noStoreInArchive(checked.errorText()));
    if (m_journalEntry)
        if (const app::Result<> journaled = journalStagedRestore(swap.replacementDirOf(int(data))); !journaled)
            return journaled;
    // A start after a crash swaps the data directory in only with this very store.
    return swap.seal(int(data), db::kDatabaseFileName);
}

} // namespace tekvora::backup
