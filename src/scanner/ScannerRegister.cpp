#include "scanner/ScannerRegister.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::scanner {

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

app::Result<void> ScandevRegister::markRead(qint64 scannerId, const QDateTime &when)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE Scandev SET SV_Zuletztgelesen = ? WHERE SV_ScannerID = ?"));
    query.addBindValue(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    query.addBindValue(scannerId);
    if (!query.exec())
        return app::failure(query.lastError().text());
    return {};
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

} // namespace tekvora::scanner
