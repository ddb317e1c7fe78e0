#pragma once

#include "app/ClientDirs.h"

#include <QString>

#include <optional>

class QWidget;

namespace tekvora::backup {

/// What the "Tresor" destination of the backup dialogs needs from the FTP vault. The vault installs
/// its implementation with setVault(); until then backups for the vault stay in the backup directory
/// and the dialogs say that the transfer is not available yet.
class VaultSeam
{
public:
    virtual ~VaultSeam() = default;

    /// Lets the user choose an FTP account and loads it; false when that failed.
    virtual bool chooseAccount(QWidget *parent) = 0;
    /// The description of the account loaded last; empty before one was chosen.
    virtual QString accountDescription() const = 0;
    /// After a backup for the vault: asks "Datentransfer starten?" and uploads the archive.
    virtual void offerUpload(const QString &archivePath, QWidget *parent) = 0;
    /// Restoring from the vault: the download list of the kind for the account; the name of the
    /// first archive downloaded into `backupDir`, or nothing.
    virtual std::optional<QString> download(app::BackupScope kind, const QString &backupDir, QWidget *parent) = 0;
};

/// The vault in use.
VaultSeam &vault();
/// Installs a vault (nullptr restores the one that says the transfer is not available); the caller
/// keeps ownership.
void setVault(VaultSeam *vault);

} // namespace tekvora::backup
