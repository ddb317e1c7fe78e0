#pragma once

#include "app/ClientDirs.h"
#include "backup/ui/VaultSeam.h"
#include "ftp/TFtpInfoRec.h"
#include "ftp/VaultTransfer.h"

#include <QSqlDatabase>

#include <optional>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::ftp {

/// The FTP vault behind the "Tresor" destination of the backup dialogs: the account chosen for the run,
/// the upload after a backup with the notification mail, and the download of archives for a restore,
/// each checked archive by archive before it is offered.
class FtpVault : public backup::VaultSeam
{
public:
    FtpVault(QSqlDatabase store, const app::ClientDirs &dirs, app::UserPrompt &prompt);

    bool chooseAccount(QWidget *parent) override;
    QString accountDescription() const override;
    void offerUpload(const QString &archivePath, QWidget *parent) override;
    std::optional<QString> download(app::BackupScope kind, const QString &backupDir, QWidget *parent) override;

private:
    /// Archives come and go through `backupDir`; the temporary files lie in the private directory.
    VaultPaths paths(const QString &backupDir) const;

    QSqlDatabase m_store;
    const app::ClientDirs &m_dirs;
    app::UserPrompt &m_prompt;
    std::optional<TFtpInfoRec> m_account;
};

} // namespace tekvora::ftp
