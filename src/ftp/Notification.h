#pragma once

#include "ftp/TFtpInfoRec.h"

#include <QString>

namespace tekvora::ftp {

/// The address the notification after an upload goes to, or empty when none is to be sent: the upload
/// succeeded, the account asks for it ("Benachrichtigung per Email"), names a mail host and a sender and,
/// with "Email-Authentifizierung", has its FTP user name and password. Subject and text stay with the account.
QString notificationRecipient(const TFtpInfoRec &account, bool uploadSucceeded);

} // namespace tekvora::ftp
