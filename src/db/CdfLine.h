#pragma once

#include "db/Schema.h"
#include "db/StoredRow.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

namespace tekvora::db {

/// One line of the CDF export (without line end): for each field its export text followed by ";"; memo,
/// formatted memo and graphic fields are left out, separator included.
QString cdfLine(const StoredRow &row, const QList<FieldType> &types);
/// The same appended to `line`, for writers of many rows.
void appendCdfLine(QString &line, const StoredRow &row, const QList<FieldType> &types);

/// Appends a field's text as the exports write it: booleans "J"/"N" (null counts as "N"), everything else as
/// appendValueText gives it.
void appendExportText(QString &out, const StoredRow &row, int column, FieldType type);

/// The column names of the exported fields in the same form.
QString cdfHeader(const QSqlRecord &record, const QList<FieldType> &types);

} // namespace tekvora::db
