#pragma once

#include "app/Result.h"
#include "db/BulkStatement.h"
#include "db/Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

namespace tekvora::db {

// Running SQL of the program's dialect: every text goes through translateSql first.

/// Runs one statement; 0 on success, -1 on any error of the store (no message).
int executeStatement(const QString &sql, QSqlDatabase db);
/// Runs one statement; the store's message on failure.
app::Result<void> execute(const QString &sql, QSqlDatabase db);
/// Opens a forward-only query of the text, positioned before its first record; the store's message on failure.
app::Result<QSqlQuery> openQuery(const QString &sql, QSqlDatabase db);

/// openQuery for text the user typed: the store refuses any change while it runs, and a statement without a
/// result (an update, say) is refused too.
app::Result<QSqlQuery> openReadOnlyQuery(const QString &sql, QSqlDatabase db);
/// The same for reading many rows: the statement stands on the first row, if there is one, and next() hands it
/// out first.
app::Result<> openReadOnly(BulkStatement &statement, const QString &sql, QSqlDatabase db);

/// The named field of the query's first record as integer; the default without a record or for an empty
/// field; the store's message when the query fails.
app::Result<int> lookupInt(const QString &sql, const QString &fieldName, int defaultValue, QSqlDatabase db);

/// The result columns of a query: name, type and declared size (0 when the column declares none).
QList<FieldDef> resultFields(const QSqlQuery &query);
QList<FieldDef> resultFields(const BulkStatement &statement);
/// The field types of a query's result columns (from the declared types, else from the column names).
QList<FieldType> resultFieldTypes(const QSqlQuery &query);

// Field readers: an absent field or an empty value gives the default.
int fieldInt(const QSqlRecord &record, const QString &name, int defaultValue);
QString fieldText(const QSqlRecord &record, const QString &name, const QString &defaultValue = {});
double fieldFloat(const QSqlRecord &record, const QString &name, double defaultValue);
bool fieldFlag(const QSqlRecord &record, const QString &name, bool defaultValue);

} // namespace tekvora::db
