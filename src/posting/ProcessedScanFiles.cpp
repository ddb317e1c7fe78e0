/*
 * Reads and writes the Scanfile table, which remembers processed scan files by their size and the
 * hex text of their SHA-256. The lookup treats a missing table as meaning no file was processed;
 * the writer first creates the table from its schema definition, so the first recorded file brings
 * the table into an older store.
 */
#include "posting/ProcessedScanFiles.h"

#include "db/Schema.h"
#include "db/StorageValue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::posting {

namespace {

const QString kTable = QStringLiteral("Scanfile");

QString hexOf(const QByteArray &sha256)
{
    // QByteArray::toHex gives lowercase hex, and both lookup and insert go through this one
    // function, so stored and searched hashes have the same form.
    return QString::fromLatin1(sha256.toHex());
}

app::Error queryFailure(const QSqlQuery &query)
{
    return app::failure(query.lastError().text());
}

} // namespace

app::Result<std::optional<ProcessedScanFile>> findProcessedScanFile(QSqlDatabase db,
                                                                    const ScanFileFingerprint &fingerprint)
{
    // A store made before files were recorded has processed none.
    if (!db::tableExists(kTable, db))
        return std::optional<ProcessedScanFile>();
    QSqlQuery query(db);
    // Size and hash must both match; only the first matching row is read.
    query.prepare(QStringLiteral("SELECT SF_ScannerID, SF_Verarbeitet, SF_RestAb FROM Scanfile"
                                 " WHERE SF_SHA256 = ? AND SF_Groesse = ?"));
    query.addBindValue(hexOf(fingerprint.sha256));
    query.addBindValue(fingerprint.size);
    if (!query.exec())
        return queryFailure(query);
    if (!query.next())
        return std::optional<ProcessedScanFile>();
    ProcessedScanFile file;
    file.fingerprint = fingerprint;
    file.scannerId = query.value(0).toInt();
    file.processedAt = db::fromStorage(query.value(1), db::FieldType::DateTime).toDateTime();
    file.restStart = query.value(2).toLongLong();
    return std::optional<ProcessedScanFile>(file);
}

app::Result<> recordProcessedScanFile(QSqlDatabase db, const ProcessedScanFile &file)
{
    QSqlQuery query(db);
    // The same query object runs each create statement and is then prepared for the insert.
    if (!db::tableExists(kTable, db)) {
        for (const QString &statement : db::createStatements(*db::tableDef(kTable))) {
            if (!query.exec(statement))
                return queryFailure(query);
        }
    }
    // The next SF_ID is computed inside the insert itself: MAX(SF_ID) + 1, or 1 in an empty table,
    // because COALESCE turns the NULL of an empty MAX into 0.
    query.prepare(QStringLiteral("INSERT INTO Scanfile (SF_ID, SF_Groesse, SF_SHA256, SF_ScannerID, SF_Verarbeitet,"
                                 " SF_RestAb) SELECT COALESCE(MAX(SF_ID), 0) + 1, ?, ?, ?, ?, ? FROM Scanfile"));
    query.addBindValue(file.fingerprint.size);
    query.addBindValue(hexOf(file.fingerprint.sha256));
    query.addBindValue(file.scannerId);
    query.addBindValue(db::dateTimeToStorage(file.processedAt));
    query.addBindValue(file.restStart);
    if (!query.exec())
        return queryFailure(query);
    return {};
}

} // namespace tekvora::posting
