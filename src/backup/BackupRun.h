#pragma once

#include "app/ClientDataLock.h"
#include "app/ClientDirs.h"
#include "app/Result.h"
#include "backup/ArchiveWriter.h"
#include "backup/BackupLeftovers.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace tekvora::app {
class ProgressSink;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::backup {

/// Where a backup goes: 0 "Sicherung" (backup directory), 1 "Export" (export directory),
/// 2 "Tresor" (backup directory, then the FTP vault).
enum class BackupDestination { Backup = 0, Export = 1, Vault = 2 };

/// The kind of a number given by a caller: 0 to 2, anything else counts as 0.
app::BackupScope backupKindOf(int value);

/// The directory a destination writes into and lists, ending in "/".
QString destinationDir(const app::ClientDirs &dirs, BackupDestination destination);

struct BackupRequest
{
    app::BackupScope kind = app::BackupScope::Movement;
    BackupDestination destination = BackupDestination::Backup;
    QString description; ///< cut to 80 characters
    QString comment;     ///< lines of the comment, joined with CR LF and cut to 200 characters
    QDateTime started;   ///< the date and time the header and the name carry
    bool automatic = false;
};

/// One backup: target directory, archive name, the scan of the kind's directories with a
/// consistent snapshot standing in for the live store, the space estimate, then the writing.
/// The steps are apart so the backup dialog can show the name and the sum in between.
class BackupRun
{
public:
    BackupRun(const app::ClientDirs &dirs, BackupRequest request);

    /// Takes the client's lock (held until the run ends), creates the target directory, chooses the name,
    /// takes the snapshot and scans. Fails with "Eine andere Datensicherung oder Wiederherstellung läuft
    /// gerade." while another copy backs up, restores or upgrades; with
    /// "Sicherungsverzeichnis ist nicht vorhanden!" (no code) when the directory is missing, and
    /// with code 6 when the store cannot be copied.
    app::Result<> prepare(app::UserPrompt &prompt);

    QString targetDir() const { return m_targetDir; }
    QString archiveName() const { return m_archiveName; }
    QString archivePath() const { return m_targetDir + m_archiveName; }
    const DirectoryScan &scan() const { return m_scan; }
    /// False when the kind's directories hold nothing: nothing is written.
    bool hasData() const { return m_scan.totalSize > 0; }
    /// The estimate of a tenth of the sum fits the free space of the target's file system.
    bool spaceLooksSufficient() const;

    /// Writes the archive; failures carry a WriteFailure code and the whole report as text.
    app::Result<TDsTable> write(app::UserPrompt &prompt, app::ProgressSink &progress,
                                ArchiveWriteObserver *observer = nullptr);

private:
    app::ClientDirs m_dirs;
    BackupRequest m_request;
    QString m_targetDir;
    QString m_archiveName;
    DirectoryScan m_scan;
    std::unique_ptr<QTemporaryDir> m_snapshotDir;
    std::unique_ptr<InUseMark> m_snapshotMark; ///< tells other copies the snapshot is not left over
    app::ClientDataLock m_lock;
};

/// How a complete backup ended without failure.
enum class BackupEnd { Written, NothingToSave, SpaceDeclined };

/// A whole backup without a window (command line, automatic backup): prepare, ask about the space
/// when `askAboutSpace` (otherwise go on), write.
app::Result<BackupEnd> runBackup(BackupRun &run, app::UserPrompt &prompt, app::ProgressSink &progress,
                                 bool askAboutSpace = true, ArchiveWriteObserver *observer = nullptr);

} // namespace tekvora::backup
