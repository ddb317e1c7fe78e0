#include "backup/ArchiveRestore.h"

#include "app/AppTexts.h"
#include "app/FileUtils.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/BackupCodes.h"
#include "backup/BackupTexts.h"
#include "backup/StoreSnapshot.h"
#include "db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tekvora::backup {

namespace {

// The whole report of a numbered failure, with what it concerns.
app::Error report(const app::Error &failure, const QString &detail = {})
{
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
    if (const app::Result<> opened = m_reader.open(archivePath); !opened)
        return report(opened.error());
    const TDsTable &table = m_reader.table();
    m_checksum = archiveChecksum(archivePath, table.size());
    if (observer)
        observer->opened(table);
    for (const TDsFileEntry &entry : table) {
        if (entry.compressedSize <= 0) {
            m_targets << std::nullopt; // described but never written: passed over
            continue;
        }
        std::optional<RestoreTarget> target = restoreTarget(entry.directory, m_dirs);
        if (!target)
            return numbered(RestoreFailure::ReadDirectory, texts::unsafeDirectory(entry.directory));
        if (!isPlainFileName(entry.fileName))
            return numbered(RestoreFailure::ReadDirectory, texts::unsafeFileName(entry.fileName));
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
    return expandAll(nullptr);
}

app::Result<int> ArchiveRestore::restore(const QString &archivePath)
{
    if (const app::Result<> recovered = app::recoverDirectorySwap(m_dirs, m_prompt); !recovered)
        return recovered.error();
    if (const app::Result<> opened = open(archivePath); !opened)
        return opened.error();

    app::DirectorySwap swap(m_dirs, m_topLevelDirs, QFileInfo(archivePath).fileName(), m_checksum, m_prompt);
    swap.stepHook = swapStepHook;
    if (const app::Result<> begun = swap.begin(); !begun)
        return begun.error();
    app::Result<int> restored = 0;
    if (const app::Result<> filled = fillReplacements(swap); !filled)
        restored = filled.error();
    else
        restored = expandAll(&swap);
    if (restored)
        if (const app::Result<> checked = checkStagedStore(swap); !checked)
            restored = checked.error();
    if (!restored) {
        swap.abandon();
        return restored;
    }
    step(Step::Staged);

    if (store)
        store->close();
    const app::Result<> swapped = swap.commit();
    step(Step::BeforeReopen);
    const app::Result<> reopened = store ? store->reopen() : app::Result<>();
    if (!swapped)
        return swapped.error();
    if (!reopened)
        return app::failure(texts::reopenFailed(reopened.errorText()));
    return restored;
}

app::Result<> ArchiveRestore::fillReplacements(const app::DirectorySwap &swap)
{
    for (int i = 0; i < swap.targets().size(); ++i) {
        const QString target = m_topLevelDirs.at(i);
        const QString replacement = swap.replacementDirOf(i);
        if (!QFileInfo(target).isDir())
            continue;
        // The data directory keeps only its subdirectories; the others start as they are.
        bool copied = true;
        if (target == m_dirs.dataDir()) {
            const QStringList subdirectories = QDir(target).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &name : subdirectories)
                copied = copied && app::copyTree(m_prompt, target + name, replacement + QLatin1Char('/') + name);
        } else {
            copied = app::copyTree(m_prompt, target, replacement);
        }
        if (!copied)
            return numbered(RestoreFailure::CreateFile, texts::stagingFailed(target));
    }
    return {};
}

app::Result<int> ArchiveRestore::expandAll(const app::DirectorySwap *swap)
{
    const TDsTable &table = m_reader.table();
    m_progress.setRange(0, m_reader.compressedTotal());
    qint64 done = 0;
    int restored = 0;
    std::optional<app::Error> lastFailure;
    QStringList damaged;
    for (int i = 0; i < table.size(); ++i) {
        const std::optional<RestoreTarget> &target = m_targets.at(i);
        if (!target)
            continue;
        const TDsFileEntry &entry = table.at(i);
        if (observer)
            observer->fileStarted(i, target->directory());
        app::Result<> expanded;
        if (swap) {
            RestoreTarget staged = *target;
            staged.topLevelDir = app::DirectorySwap::replacementDirOf(target->topLevelDir) + QLatin1Char('/');
            expanded = expandInto(i, staged.directory() + entry.fileName);
        } else {
            expanded = m_reader.expand(i, [](QByteArrayView) { return true; });
        }
        done += entry.compressedSize;
        m_progress.setValue(done);
        if (observer)
            observer->fileFinished(i, expanded.ok());
        if (expanded) {
            ++restored;
            continue;
        }
        damaged << QDir(m_dirs.root()).relativeFilePath(target->directory() + entry.fileName);
        lastFailure = expanded.error();
        if (m_prompt.confirm(texts::abortRestoreQuestion))
            break;
    }
    // The code is the one of the last file that failed; the report names every damaged file.
    if (lastFailure)
        return report(*lastFailure, texts::damagedFiles(damaged));
    return restored;
}

app::Result<> ArchiveRestore::expandInto(int index, const QString &file)
{
    const TDsFileEntry &entry = m_reader.table().at(index);
    const RestoreTarget &target = *m_targets.at(index);
    const auto failed = [](RestoreFailure code) { return app::failure(restoreFailureText(int(code)), int(code)); };
    // Only the data directory is emptied; a protected file elsewhere is replaced only when the user agrees.
    const QString live = target.directory() + entry.fileName;
    if (target.topLevelDir != m_dirs.dataDir() && app::isWriteProtected(live)
        && !m_prompt.confirm(app::texts::writeProtected(live)))
        return failed(RestoreFailure::CreateFile);
    QFile out(file);
    if (!QDir().mkpath(QFileInfo(file).path()) || (out.exists() && !app::deleteFileForced(file))
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(RestoreFailure::CreateFile);
    if (const app::Result<> expanded = m_reader.expand(
            index, [&out](QByteArrayView bytes) { return out.write(bytes.data(), bytes.size()) == bytes.size(); });
        !expanded)
        return expanded;
    const QDateTime time = fromDosFileTime(entry.fileTime);
    if (!out.flush() || (time.isValid() && !out.setFileTime(time, QFileDevice::FileModificationTime))
        || !app::closeBinFile(out))
        return failed(RestoreFailure::WriteFile);
    return {};
}

app::Result<> ArchiveRestore::checkStagedStore(app::DirectorySwap &swap) const
{
    const qsizetype data = m_topLevelDirs.indexOf(m_dirs.dataDir());
    if (data < 0)
        return {};
    const QString storeFile = db::databaseFilePath(swap.replacementDirOf(int(data)));
    if (const app::Result<> checked = checkStoreFile(storeFile); !checked)
        return app::failure(texts::noStoreInArchive(checked.errorText()));
    // A start after a crash swaps the data directory in only with this very store.
    return swap.seal(int(data), db::kDatabaseFileName);
}

} // namespace tekvora::backup
