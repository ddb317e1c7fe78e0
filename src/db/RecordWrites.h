#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tekvora::db {

/// One record of a table named by its key, as grids that edit in place save and delete it.
struct RecordKey
{
    QString table;
    QString keyField;
    QVariant key;
};

/// Writes `values` (field -> value, stored through toStorage) into the record in one transaction;
/// the store's message when it fails, and then the record stays as it was.
app::Result<void> updateRecord(QSqlDatabase db, const RecordKey &record, const QVariantMap &values);
/// Deletes the record in one transaction; the store's message when it fails.
app::Result<void> deleteRecord(QSqlDatabase db, const RecordKey &record);

/// As updateRecord, inside the caller's open transaction.
app::Result<void> updateRecordInTransaction(QSqlDatabase db, const RecordKey &record, const QVariantMap &values);

} // namespace tekvora::db
