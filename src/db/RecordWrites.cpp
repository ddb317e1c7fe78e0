/*
 * Turns a RecordKey and a map of field names to values into one parameterised UPDATE or DELETE
 * that finds the record by its key field. The run helper prepares, binds and executes the
 * statement, and a failed prepare or exec becomes a failure carrying the driver's message.
 * updateRecord and deleteRecord wrap the work in inTransaction, while updateRecordInTransaction
 * serves a caller that already holds a transaction.
 */
#include "db/RecordWrites.h"

#include "db/SqlQuote.h"
#include "db/SqlTransaction.h"
#include "db/StorageValue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <functional>

namespace tekvora::db {

namespace {

app::Result<void> run(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        return app::failure(query.lastError().text());
    // Values are bound by position, so their order must match the order of the ? placeholders in
    // sql.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return app::failure(query.lastError().text());
    return {};
}

app::Result<void> deleteInTransaction(QSqlDatabase db, const RecordKey &record)
{
    return run(db,
               QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                   .arg(quoteIdentifier(record.table), quoteIdentifier(record.keyField)),
               {record.key});
}

} // namespace

app::Result<void> updateRecordInTransaction(QSqlDatabase db, const RecordKey &record, const QVariantMap &values)
{
    // With no fields there is nothing to run, and an empty SET clause would not be valid SQL, so
    // this returns success.
    if (values.isEmpty())
        return {};
    QStringList assignments;
    QVariantList bound;
    // Each assignment and its value are pushed in the same pass over the map, which keeps
    // placeholders and bound values aligned.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        assignments << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        bound << toStorage(it.value());
    }
    // The key goes last because the WHERE placeholder follows every SET placeholder; e.g. {O_Ort,
    // O_Plz} binds [Ort value, Plz value, key].
    bound << record.key;
    return run(db,
               QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(quoteIdentifier(record.table), assignments.join(QStringLiteral(", ")),
                        quoteIdentifier(record.keyField)),
               bound);
}

app::Result<void> updateRecord(QSqlDatabase db, const RecordKey &record, const QVariantMap &values)
{
    // Returns before inTransaction is called, so an empty map opens no transaction.
    if (values.isEmpty())
        return {};
    return inTransaction(
        db, [&] { return updateRecordInTransaction(db, record, values); }, std::identity{});
}

app::Result<void> deleteRecord(QSqlDatabase db, const RecordKey &record)
{
    return inTransaction(
        db, [&] { return deleteInTransaction(db, record); }, std::identity{});
}

} // namespace tekvora::db
