/*
 * Keeps one row per scanner read in table "Scanlesung" and reads the rows back for a span of days.
 * Times are converted through the db storage helpers in both directions. The table is created on
 * the first write, and a store without it simply has no readings.
 */
#include "scanner/ScannerReadings.h"

#include "db/Schema.h"
#include "db/StorageValue.h"
#include "db/TableCreation.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::scanner {

namespace {

const QString kTable = QStringLiteral("Scanlesung");

app::Error queryFailure(const QSqlQuery &query)
{
    return app::failure(query.lastError().text());
}

} // namespace

app::Result<> recordScannerReading(QSqlDatabase db, const ScannerReading &reading)
{
    if (const app::Result<void> created = db::createTableWhenMissing(kTable, db); !created)
        return created.error();
    QSqlQuery query(db);
    // The new SL_ID is one above the current highest, or 1 in an empty table, and is computed in
    // the same statement as the insert.
    query.prepare(QStringLiteral("INSERT INTO Scanlesung (SL_ID, SL_ScannerID, SL_Rechnerzeit, SL_Scannerzeit)"
                                 " SELECT COALESCE(MAX(SL_ID), 0) + 1, ?, ?, ? FROM Scanlesung"));
    query.addBindValue(reading.scannerId);
    query.addBindValue(db::dateTimeToStorage(reading.computerTime));
    // A missing scanner time is stored as NULL; the query below skips such rows.
    query.addBindValue(reading.scannerTime.isValid() ? QVariant(db::dateTimeToStorage(reading.scannerTime))
                                                     : QVariant());
    if (!query.exec())
        return queryFailure(query);
    return {};
}

app::Result<QList<ScannerReading>> scannerReadings(QSqlDatabase db, const QDate &first, const QDate &last)
{
    QList<ScannerReading> readings;
    // No table yet means no readings rather than a failure.
    if (!db::tableExists(kTable, db))
        return readings;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Rows with the same computer time keep the order of their SL_ID.
    query.prepare(QStringLiteral("SELECT SL_ScannerID, SL_Rechnerzeit, SL_Scannerzeit FROM Scanlesung"
                                 " WHERE SL_Rechnerzeit >= ? AND SL_Rechnerzeit < ? AND SL_Scannerzeit IS NOT NULL"
                                 " ORDER BY SL_Rechnerzeit, SL_ID"));
    query.addBindValue(db::dateToStorage(first));
    // The upper bound is exclusive and set to the day after `last`, so every time on `last`
    // counts; a single day selects from its midnight up to, but not including, the next one.
    query.addBindValue(db::dateToStorage(last.addDays(1)));
    if (!query.exec())
        return queryFailure(query);
    while (query.next()) {
        ScannerReading &reading = readings.emplace_back();
        reading.scannerId = query.value(0).toLongLong();
        reading.computerTime = db::fromStorage(query.value(1), db::FieldType::DateTime).toDateTime();
        reading.scannerTime = db::fromStorage(query.value(2), db::FieldType::DateTime).toDateTime();
    }
    return readings;
}

} // namespace tekvora::scanner
