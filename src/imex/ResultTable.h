#pragma once

#include "app/Result.h"
#include "db/Schema.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::imex {

/// The SQL viewer's result, copied into a temporary table of the store with the result's column types, so the
/// program's grid model pages through it like any table.
struct ResultTable
{
    QString table;              ///< the temporary table
    QString keyField;           ///< its row number, 1 for the first row of the result
    QList<db::FieldDef> fields; ///< the result's columns as stored (names made unique)
    QStringList titles;         ///< the result's column names
};

/// Runs the user's query (read-only) and copies its rows; the store's message when it fails.
app::Result<ResultTable> openResultTable(const QString &sql, QSqlDatabase db);

/// Drops the copied result.
void closeResultTable(QSqlDatabase db);

} // namespace tekvora::imex
