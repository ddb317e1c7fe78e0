/*
 * Decides where the mail after an upload goes. An address comes back only when the upload
 * succeeded, mail is configured with host and sender, and authentication, if on, has the FTP user
 * name and password.
 */
#include "ftp/Notification.h"

namespace tekvora::ftp {

QString notificationRecipient(const TFtpInfoRec &account, bool uploadSucceeded)
{
    const bool wanted = uploadSucceeded && account.sendMail && !account.mailHost.trimmed().isEmpty()
                        && !account.senderAddress.trimmed().isEmpty();
    const bool authenticated = !account.authentication || (!account.userName.isEmpty() && !account.password.isEmpty());
    return wanted && authenticated ? account.recipientAddress : QString();
}

} // namespace tekvora::ftp
