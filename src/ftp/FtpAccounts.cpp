/*
 * Reads and writes the rows of table FtpDef as TFtpInfoRec values. accountFromRow cuts the plain
 * fields to their capacities and deciphers the six secret fields, and fails on a row whose stored
 * text is not hex. rowValues and writeRow go the other way: they encipher the same six fields and
 * write the whole row with INSERT OR REPLACE. ensureFtpDef and saveAccount wrap their writes in a
 * db::SqlTransaction. The editor runs validateAccount before saveAccount, so every secret survives
 * the Windows-1252 round trip and the host parses.
 */
#include "ftp/FtpAccounts.h"

#include "app/Conversions.h"
#include "db/Numbers.h"
#include "db/Schema.h"
#include "db/SqlTransaction.h"
#include "ftp/FieldCipher.h"
#include "ftp/FtpHost.h"
#include "ftp/FtpTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tekvora::ftp {

namespace {

const QString kTable = QStringLiteral("FtpDef");

// The placeholders of the service operator, held here only enciphered: host, user name, password,
// key and the recipient of the notification.
const QString kServiceHost = QStringLiteral("CCB5645A102B09B20525495B51CAC410C0322A25");
const QString kServiceUser = QStringLiteral("DEA47F0211361AF40F7D545A46");
const QString kServicePassword = QStringLiteral("E421454AB98AB74F371EB72FEC2E");
const QString kServiceKey = QStringLiteral("E4AE661F1F692FAB017B554C0EEFCE1BC9692B3314A218");
const QString kServiceRecipient = QStringLiteral("DEB3710711363BB70B7A515F0ECFC801D3752D2549A311");

const QString kSelectAll = QStringLiteral("SELECT * FROM FtpDef");

QString builtIn(const QString &hex)
{
    // A built-in constant that does not decipher becomes an empty string instead of an error.
    return decipherField(hex).value_or(QString());
}

// A secret field of the row deciphered and cut; a stored text that is no hex is damage, not a value.
app::Result<QString> secretField(const QSqlRecord &row, const QString &field, int capacity)
{
    // A NULL column reads as an empty string, which passes the hex check as zero bytes.
    const QString stored = row.value(field).toString();
    const auto plain = decipherField(stored);
    if (!plain)
        return app::failure(texts::fieldNotHex.arg(field, row.value(QStringLiteral("Ftp_ID")).toString()));
    // The cut is made after deciphering, so the limit counts characters of the plain value. For
    // example, a 50-character stored password comes back as its first 40 characters.
    return plain->left(capacity);
}

QString plainField(const QSqlRecord &row, const QString &field, int capacity = -1)
{
    const QString value = row.value(field).toString();
    // A negative capacity (the default) keeps the whole text, which is what Ftp_Mailtext gets.
    return capacity < 0 ? value : value.left(capacity);
}

app::Result<TFtpInfoRec> accountFromRow(const QSqlRecord &row)
{
    TFtpInfoRec account;
    account.id = row.value(QStringLiteral("Ftp_ID")).toInt();
    account.description = plainField(row, QStringLiteral("Ftp_Description"), 80);
    account.userDir = plainField(row, QStringLiteral("Ftp_Userdir"), 80);
    account.maxCapacityMb = row.value(QStringLiteral("Ftp_MaxCapacity")).toInt();
    account.sendMail = row.value(QStringLiteral("Ftp_Sendmail")).toBool();
    account.senderAddress = plainField(row, QStringLiteral("Ftp_SenderName"), 80);
    account.recipientAddress = plainField(row, QStringLiteral("Ftp_SenderMail"), 80);
    account.subject = plainField(row, QStringLiteral("Ftp_Betreff"), 80);
    account.mailHost = plainField(row, QStringLiteral("Ftp_MailHost"), 80);
    account.mailText = plainField(row, QStringLiteral("Ftp_Mailtext"));
    account.authentication = row.value(QStringLiteral("Ftp_Authentic")).toBool();

    // The six enciphered columns with their capacities and target members. The first one that
    // fails to decipher fails the whole row.
    const struct
    {
        const char *field;
        int capacity;
        QString TFtpInfoRec::*member;
    } secrets[] = {
        {"Ftp_Hostname", 80, &TFtpInfoRec::hostName}, {"Ftp_Username", 80, &TFtpInfoRec::userName},
        {"Ftp_Password", 40, &TFtpInfoRec::password}, {"Ftp_CryptString", 40, &TFtpInfoRec::cryptKey},
        {"Ftp_MailUser", 80, &TFtpInfoRec::mailUser}, {"Ftp_MailPassword", 40, &TFtpInfoRec::mailPassword},
    };
    for (const auto &secret : secrets) {
        auto value = secretField(row, QLatin1String(secret.field), secret.capacity);
        if (!value)
            return value.error();
        account.*secret.member = std::move(value).value();
    }
    return account;
}

app::Error storeError(const QSqlQuery &query)
{
    return app::failure(texts::tableNotWritable.arg(query.lastError().text()));
}

// The fields of a row in the table's order, secret ones enciphered.
QVariantMap rowValues(const TFtpInfoRec &account)
{
    return {
        {QStringLiteral("Ftp_ID"), account.id},
        {QStringLiteral("Ftp_Description"), account.description},
        {QStringLiteral("Ftp_Hostname"), encipherField(account.hostName)},
        {QStringLiteral("Ftp_Username"), encipherField(account.userName)},
        {QStringLiteral("Ftp_Password"), encipherField(account.password)},
        {QStringLiteral("Ftp_Userdir"), account.userDir},
        {QStringLiteral("Ftp_CryptString"), encipherField(account.cryptKey)},
        {QStringLiteral("Ftp_MaxCapacity"), account.maxCapacityMb},
        {QStringLiteral("Ftp_Sendmail"), account.sendMail ? 1 : 0},
        {QStringLiteral("Ftp_SenderName"), account.senderAddress},
        {QStringLiteral("Ftp_SenderMail"), account.recipientAddress},
        {QStringLiteral("Ftp_Authentic"), account.authentication ? 1 : 0},
        {QStringLiteral("Ftp_Betreff"), account.subject},
        {QStringLiteral("Ftp_MailHost"), account.mailHost},
        {QStringLiteral("Ftp_MailUser"), encipherField(account.mailUser)},
        {QStringLiteral("Ftp_MailPassword"), encipherField(account.mailPassword)},
        {QStringLiteral("Ftp_Mailtext"), account.mailText},
    };
}

// INSERT OR REPLACE of the whole row: the table has no fields besides these.
bool writeRow(QSqlQuery &query, const TFtpInfoRec &account)
{
    const QVariantMap values = rowValues(account);
    QStringList fields;
    QStringList marks;
    // Column names and bound values are both taken from this one map in its own key order, so the
    // n-th placeholder always gets the n-th column's value.
    for (auto it = values.begin(); it != values.end(); ++it) {
        fields << it.key();
        marks << QStringLiteral("?");
    }
    // Column names come only from the fixed keys of rowValues, and every value is bound to a
    // placeholder.
    if (!query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO FtpDef (%1) VALUES (%2)").arg(fields.join(u','), marks.join(u','))))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

bool ftpDefExists(QSqlDatabase db)
{
    return db::tableExists(kTable, db);
}

TFtpInfoRec serviceAccount(const QString &clientName)
{
    TFtpInfoRec account;
    // The fixed number kServiceAccountId is what the editor and deleteAccount check to protect
    // this account.
    account.id = kServiceAccountId;
    account.description = texts::serviceDescription;
    account.senderAddress = texts::serviceSenderAddress;
    account.recipientAddress = builtIn(kServiceRecipient);
    account.hostName = builtIn(kServiceHost);
    account.userName = builtIn(kServiceUser);
    account.password = builtIn(kServicePassword);
    account.cryptKey = builtIn(kServiceKey);
    account.userDir = texts::serviceUserDir;
    // The service account gets a quota of 500 MB.
    account.maxCapacityMb = 500;
    account.mailUser = texts::serviceMailUser;
    account.mailPassword = texts::serviceMailPassword;
    account.mailHost = texts::serviceMailHost;
    account.subject = texts::serviceSubject(clientName);
    account.mailText = texts::serviceMailText(clientName);
    return account;
}

app::Result<void> ensureFtpDef(QSqlDatabase db, const QString &clientName)
{
    // An existing table is left alone, even when it lacks the service account.
    if (ftpDefExists(db))
        return {};
    // Creating the table and writing the service account share one transaction. Any return before
    // commit() leaves it uncommitted.
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::tableNotWritable.arg(begun.errorText()));
    QSqlQuery query(db);
    // The statements come from the schema definition of FtpDef. The dereference requires tableDef
    // to return a definition for it.
    for (const QString &statement : db::createStatements(*db::tableDef(kTable))) {
        if (!query.exec(statement))
            return storeError(query);
    }
    if (!writeRow(query, serviceAccount(clientName)))
        return storeError(query);
    // The query's statement is released before the commit.
    query.finish();
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::tableNotWritable.arg(committed.errorText()));
    return {};
}

app::Result<TFtpInfoRec> loadAccount(QSqlDatabase db, int id)
{
    // A missing table is reported as having no accounts, not as a read error.
    if (!ftpDefExists(db))
        return app::failure(texts::noAccounts);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(kSelectAll + QStringLiteral(" WHERE Ftp_ID=?"));
    query.addBindValue(id);
    if (!query.exec())
        return app::failure(texts::tableNotReadable.arg(query.lastError().text()));
    // When no row has that number, the not-found message names the number.
    if (!query.next())
        return app::failure(texts::accountNotFound.arg(id));
    return accountFromRow(query.record());
}

app::Result<QList<TFtpInfoRec>> loadAccounts(QSqlDatabase db)
{
    if (!ftpDefExists(db))
        return app::failure(texts::noAccounts);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(kSelectAll + QStringLiteral(" ORDER BY Ftp_ID")))
        return app::failure(texts::tableNotReadable.arg(query.lastError().text()));
    QList<TFtpInfoRec> accounts;
    // One row that does not decipher fails the whole list, and with it open() and every reload of
    // the editor.
    while (query.next()) {
        auto account = accountFromRow(query.record());
        if (!account)
            return account.error();
        accounts << std::move(account).value();
    }
    return accounts;
}

app::Result<void> validateAccount(const TFtpInfoRec &account, const QString &quotaText)
{
    // The required fields, in the order their messages are given; only the first missing one is
    // reported. Description, host and user directory are checked trimmed, while user name,
    // password and key count blanks as content.
    const struct
    {
        bool missing;
        const QString &message;
    } checks[] = {
        {app::trimmedText(account.description).isEmpty(), texts::noDescription},
        {account.hostName.trimmed().isEmpty(), texts::noHost},
        {account.userDir.trimmed().isEmpty(), texts::noUserDir},
        {account.userName.isEmpty(), texts::noUser},
        {account.password.isEmpty(), texts::noPassword},
        {account.cryptKey.isEmpty(), texts::noKey},
        {app::textToInt(quotaText) <= 0, texts::noQuota},
    };
    for (const auto &check : checks) {
        if (check.missing)
            return app::failure(check.message);
    }
    const struct
    {
        const QString &value;
        const QString &label;
    } secrets[] = {
        {account.hostName, texts::labelHost},     {account.userName, texts::labelUser},
        {account.password, texts::labelPassword}, {account.cryptKey, texts::labelKey},
        {account.mailUser, texts::labelMailUser}, {account.mailPassword, texts::labelMailPassword},
    };
    // Only the six enciphered fields are checked, since only they are stored as Windows-1252
    // bytes. The plain columns are bound as text unchanged.
    for (const auto &secret : secrets) {
        const QString lost = unstorableCharacters(secret.value);
        if (!lost.isEmpty())
            return app::failure(texts::fieldNotStorable.arg(secret.label, lost));
    }
    // The host is parsed only for its error; the endpoint is not kept.
    const auto host = parseFtpHost(account.hostName);
    if (!host)
        return host.error();
    return {};
}

app::Result<int> saveAccount(QSqlDatabase db, const TFtpInfoRec &account)
{
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(texts::tableNotWritable.arg(begun.errorText()));
    TFtpInfoRec stored = account;
    // An id of zero or below marks a new account. It gets db::nextKey inside the same transaction
    // as its row.
    if (stored.id <= 0)
        stored.id = db::nextKey(kTable, QStringLiteral("Ftp_ID"), db);
    QSqlQuery query(db);
    if (!writeRow(query, stored))
        return storeError(query);
    query.finish();
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(texts::tableNotWritable.arg(committed.errorText()));
    return stored.id;
}

app::Result<void> deleteAccount(QSqlDatabase db, int id)
{
    // The service number is refused here as well as in the editor, whoever the caller is.
    if (id == kServiceAccountId)
        return app::failure(texts::serviceAccountProtected);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM FtpDef WHERE Ftp_ID=?"));
    query.addBindValue(id);
    if (!query.exec())
        return storeError(query);
    return {};
}

} // namespace tekvora::ftp
