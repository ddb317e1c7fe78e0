#include "scanner/ScannerRegister.h"

#include "db/RecordWrites.h"
#include "db/SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::scanner {

namespace {

/// Sets one field of the row that answers for the scanner, leaving any later row of the same id alone.
app::Result<void> setOnAnsweringRow(QSqlDatabase &db, const QString &field, const QVariant &value, qint64 scannerId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE Scandev SET %1 = ? WHERE SV_ID ="
                                 " (SELECT MIN(SV_ID) FROM Scandev WHERE SV_ScannerID = ? AND SV_ID > 0)")
                      .arg(field));
    query.addBindValue(value);
    query.addBindValue(scannerId);
    if (!query.exec())
        return app::failure(query.lastError().text());
    return {};
}

} // namespace

app::Result<std::optional<RegisteredScanner>> ScandevRegister::find(qint64 scannerId)
{
    // A row with key 0 was never given a number; it registers nothing.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT SV_Bindung, SV_Pers, SV_LetzterScan FROM Scandev"
                                 " WHERE SV_ScannerID = ? AND SV_ID > 0 ORDER BY SV_ID LIMIT 1"));
    query.addBindValue(scannerId);
    if (!query.exec())
        return app::failure(query.lastError().text());
    if (!query.next())
        return std::optional<RegisteredScanner>();
    RegisteredScanner scanner;
    scanner.bound = query.value(0).toBool();
    scanner.persNr = query.value(1).toInt();
    scanner.lastScan = query.value(2).toString();
    return std::optional<RegisteredScanner>(scanner);
}

app::Result<void> ScandevRegister::markRead(const ScannerReading &reading)
{
    return db::inTransaction(
        m_db,
        [&]() -> app::Result<void> {
            if (app::Result<void> marked = setOnAnsweringRow(
                    m_db, QStringLiteral("SV_Zuletztgelesen"),
                    reading.computerTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), reading.scannerId);
                !marked)
                return marked;
            return recordScannerReading(m_db, reading);
        },
        [](const QString &detail) { return detail; });
}

app::Result<void> ScandevRegister::noteLastScan(qint64 scannerId, const QString &line)
{
    // Bound, never spliced: the line is raw scanner text and may hold quotes or anything else.
    return setOnAnsweringRow(m_db, QStringLiteral("SV_LetzterScan"), line, scannerId);
}

app::Result<int> ScandevRegister::appendScanner()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Bindung) "
                                   "SELECT COALESCE(MAX(SV_ID), 0) + 1, 1, 0, 0 FROM Scandev"))
        || !query.exec(QStringLiteral("SELECT MAX(SV_ID) FROM Scandev")) || !query.next())
        return app::failure(query.lastError().text());
    return query.value(0).toInt();
}

app::Result<void> ScandevRegister::updateRow(int svId, const QVariantMap &values)
{
    // One statement, atomic by itself, so it also runs inside a caller's transaction.
    return db::updateRecordInTransaction(m_db, {kTable, kKey, svId}, values);
}

app::Result<void> ScandevRegister::removeRow(int svId)
{
    return db::deleteRecord(m_db, {kTable, kKey, svId});
}

} // namespace tekvora::scanner
