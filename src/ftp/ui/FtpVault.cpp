/*
 * Connects the backup dialogs to the FTP vault. An account is chosen first and kept for later
 * calls, and upload and download do nothing until one has been chosen. Upload asks for
 * confirmation, runs the transfer dialog and may then send a notification mail, depending on the
 * account and the outcome. Download returns the archive name, or nothing.
 */
#include "ftp/ui/FtpVault.h"

#include "app/UserPrompt.h"
#include "app/ui/LinkOpening.h"
#include "backup/BackupTexts.h"
#include "ftp/ArchiveVerification.h"
#include "ftp/Notification.h"
#include "ftp/ui/FtpAccountChoice.h"
#include "ftp/ui/TF_FtpTransfer.h"

namespace tekvora::ftp {

FtpVault::FtpVault(QSqlDatabase store, const app::ClientDirs &dirs, app::UserPrompt &prompt)
    : m_store(std::move(store)), m_dirs(dirs), m_prompt(prompt)
{
}

bool FtpVault::chooseAccount(QWidget *parent)
{
    m_account = chooseFtpAccount(m_store, m_prompt, parent);
    return m_account.has_value();
}

QString FtpVault::accountDescription() const
{
    return m_account ? m_account->description : QString();
}

void FtpVault::offerUpload(const QString &archivePath, QWidget *parent)
{
    // Without a chosen account, or when the user declines, nothing is sent and no mail goes out.
    if (!m_account || !m_prompt.confirm(backup::texts::transferQuestion))
        return;
    const bool sent = TF_FtpTransfer::upload(*m_account, archivePath, paths(m_dirs.backupDir()), m_dirs.settingsFile(),
                                             m_prompt, parent);
    if (const QString recipient = notificationRecipient(*m_account, sent); !recipient.isEmpty())
        app::sendMail(recipient);
}

std::optional<QString> FtpVault::download(app::BackupScope kind, const QString &backupDir, QWidget *parent)
{
    if (!m_account)
        return std::nullopt;
    // Downloaded archives are checked with restorableArchiveCheck against the client directories.
    // An empty name means nothing was downloaded and becomes an empty optional.
    const QString name =
        TF_FtpTransfer::download(*m_account, app::backupScopeLetter(kind), paths(backupDir), m_dirs.settingsFile(),
                                 m_prompt, parent, restorableArchiveCheck(m_dirs));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

VaultPaths FtpVault::paths(const QString &backupDir) const
{
    // Temporary files go to the private directory, or to the general temp directory when no
    // private directory is set.
    return {backupDir, m_dirs.privateDir().isEmpty() ? m_dirs.tempDir() : m_dirs.privateDir()};
}

} // namespace tekvora::ftp
