#pragma once

#include "app/ClientDirs.h"
#include "app/DirectorySwap.h"
#include "app/Result.h"
#include "backup/ArchiveLayout.h"
#include "backup/ArchivePaths.h"
#include "backup/ArchiveReader.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace tekvora::app {
class ProgressSink;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::backup {

/// Told, entry by entry, how a restore goes; the restore dialog fills its grid from it.
class RestoreObserver
{
public:
    virtual ~RestoreObserver() = default;
    /// Header and directory are read.
    virtual void opened(const TDsTable &table) = 0;
    /// Entry `index` is being expanded into `targetDir` (the directory it is restored to).
    virtual void fileStarted(int index, const QString &targetDir) = 0;
    virtual void fileFinished(int index, bool ok) = 0;
};

/// The program's open store around a restore: closed before the data directory is replaced,
/// opened again afterwards.
class StoreSession
{
public:
    virtual ~StoreSession() = default;
    virtual void close() = 0;
    virtual app::Result<> reopen() = 0;
};

/// A restore the user started, as it ended.
struct RestoreDone
{
    int files = 0;
    QString undoBackup; ///< the automatic backup of the data replaced; empty when they held nothing
};

/// What a salvage saved and what it could not.
struct SalvageReport
{
    QString folder; ///< where the files went, ending in "/"
    int saved = 0;
    QStringList damaged;     ///< below the client's directories ("Data0001/Version.Dat")
    int lastFailureCode = 0; ///< the restore code of the last damaged file; 0 when none was
};

/// Restores an archive into the directories of the running client without ever leaving a mix:
/// every block is read, expanded and checked into replacement directories beside the targets
/// first (the data directory's replacement holds only the archive's files, the others start as
/// copies of the directories they replace); only when every file is sound are the targets
/// swapped for them, under a journal. A damaged archive changes nothing and names the file.
/// Failures carry a RestoreFailure code where the restore numbers them; their text is the whole
/// report for the user.
class ArchiveRestore
{
public:
    enum class Step { Staged, BeforeReopen };

    ArchiveRestore(const app::ClientDirs &dirs, app::UserPrompt &prompt, app::ProgressSink &progress);

    RestoreObserver *observer = nullptr;
    StoreSession *store = nullptr;
    /// The window or command that restores, as the journal of the restored data names it.
    QString journalSource;
    /// Crash tests end the process at these points and inside the swap.
    std::function<void(Step)> stepHook;
    std::function<void(app::DirectorySwap::Step)> swapStepHook;

    /// Restores the archive; the number of files restored.
    app::Result<int> restore(const QString &archivePath);
    /// The restore as the user starts it, so that a wrong one can be undone: asks "Die Daten vom ...
    /// ersetzen die heutigen Daten. ..." (preset "Nein"), saves what the archive replaces as an
    /// automatic backup, restores, then keeps the newest automatic backups. The restored store's journal
    /// gets a row naming the archive and that backup, written before the swap, so it comes with the data.
    /// Nullopt when the user said "Nein": nothing changed.
    app::Result<std::optional<RestoreDone>> restoreUndoably(const QString &archivePath, const QDateTime &now);
    /// For an archive that cannot be restored whole: copies every file whose block checks out into
    /// `folder`, laid out as the client's directories below it ("Data0001/..."), and lists the damaged
    /// ones, of which nothing is left. The folder must be new or empty and outside the client's
    /// directories; the live data are never touched.
    app::Result<SalvageReport> salvage(const QString &archivePath, const QString &folder);
    /// Reads, expands and checks every block without writing anything; the number of files.
    app::Result<int> verify(const QString &archivePath);

private:
    /// What expanding does with a file: only check it, write it beside its target for the swap, or
    /// write it into a salvage folder.
    enum class Mode { Check, Stage, Salvage };

    app::Result<> open(const QString &archivePath);
    app::Result<> fillReplacements(const app::DirectorySwap &swap);
    QString writtenDirOf(const RestoreTarget &target, Mode mode, const QString &salvageRoot) const;
    /// Expands every entry; the files that failed are left in m_damaged.
    app::Result<int> expandAll(Mode mode, const QString &salvageRoot = {});
    app::Result<> expandInto(int index, const QString &file, Mode mode);
    /// Checks the staged store, journals the restore into it when the user started it, and seals it.
    app::Result<> checkStagedStore(app::DirectorySwap &swap) const;
    app::Result<> journalStagedRestore(const QString &stagedDataDir) const;
    void step(Step reached) const;

    const app::ClientDirs &m_dirs;
    app::UserPrompt &m_prompt;
    app::ProgressSink &m_progress;
    ArchiveReader m_reader;
    QList<std::optional<RestoreTarget>> m_targets; ///< per entry; none for an entry passed over
    QStringList m_topLevelDirs;                    ///< the client directories the archive restores, in order
    QString m_checksum;                            ///< of the archive, for the swap's journal and markers
    QString m_archiveName;                         ///< as the restored journal names it
    QStringList m_damaged;                         ///< below the root, of the last expansion
    /// What the restored store's journal is to say: the archive's date, the backup of the replaced data.
    struct JournalEntry
    {
        QString archiveDate;
        QString undoBackup;
    };
    std::optional<JournalEntry> m_journalEntry;
};

} // namespace tekvora::backup
