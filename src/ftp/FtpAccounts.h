#pragma once

#include "app/Result.h"
#include "ftp/TFtpInfoRec.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tekvora::ftp {

// The FTP accounts of table "FtpDef". Secret fields are enciphered on the way in and deciphered on
// the way out; nothing else sees their stored form.

/// True when the store holds the table.
bool ftpDefExists(QSqlDatabase db);

/// Creates the table with the service account when it is missing (as the account editor does when
/// it opens), in one transaction; `clientName` goes into the service account's mail. Nothing
/// happens when the table exists.
app::Result<void> ensureFtpDef(QSqlDatabase db, const QString &clientName);

/// The account with that number, deciphered and cut to the capacities. Fails with
/// "Es sind keine FTP-Konten eingerichtet." when the table is missing.
app::Result<TFtpInfoRec> loadAccount(QSqlDatabase db, int id);

/// Every account in number order.
app::Result<QList<TFtpInfoRec>> loadAccounts(QSqlDatabase db);

/// The editor's checks in their order, then the storability of the secret fields and the host's form.
/// `quotaText` is the quota as typed.
app::Result<void> validateAccount(const TFtpInfoRec &account, const QString &quotaText);

/// Stores the account, enciphering the secret fields. A new account (id 0) gets the next number,
/// which is returned.
app::Result<int> saveAccount(QSqlDatabase db, const TFtpInfoRec &account);

/// Deletes the account; the service account is refused.
app::Result<void> deleteAccount(QSqlDatabase db, int id);

/// The service account as the table gets it when it is created.
TFtpInfoRec serviceAccount(const QString &clientName);

} // namespace tekvora::ftp
