#pragma once

#include <QString>

namespace tekvora::ftp {

/// The account number of the service account, created with the table and protected in the editor.
inline constexpr int kServiceAccountId = 1;

/// One FTP account in memory, its secret fields deciphered: what a transfer and the notification
/// mail work with, and what the account editor shows and stores. Texts never exceed the capacity
/// noted (the editor's limits lie within them); loading cuts what a foreign table holds beyond.
struct TFtpInfoRec
{
    int id = 0;
    QString description;      ///< 80
    QString hostName;         ///< 80; "name", "name:port" or "ftps://name[:port]"
    QString userName;         ///< 80
    QString password;         ///< 40 (the editor takes 20)
    QString userDir;          ///< 80, below the login directory
    QString cryptKey;         ///< 40; its first 16 characters key the archives
    int maxCapacityMb = 0;    ///< quota on the server
    bool sendMail = false;    ///< notify the recipient after an upload
    QString senderAddress;    ///< 80, the office's own address (`Ftp_SenderName`)
    QString recipientAddress; ///< 80, where the notification goes (`Ftp_SenderMail`)
    QString subject;          ///< 80
    QString mailUser;         ///< 80
    QString mailHost;         ///< 80
    QString mailPassword;     ///< 40
    QString mailText;
    bool authentication = false;

    /// Accounts other than the service account may create their remote directory.
    bool notServiceAccount() const { return id != kServiceAccountId; }
};

} // namespace tekvora::ftp
