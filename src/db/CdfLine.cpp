/*
 * Builds the semicolon-separated lines and headers of the CDF export. Header and data lines filter
 * fields with the same isExported test, so their columns line up.
 */
#include "db/CdfLine.h"

#include "db/StorageValue.h"
#include "db/ValueText.h"

namespace tekvora::db {

namespace {

bool isExported(FieldType type)
{
    return type != FieldType::Memo && type != FieldType::FormattedMemo && type != FieldType::Graphic;
}

bool isTrue(const StoredRow &row, int column)
{
    // A non-zero integer counts as true. Any other storage class except NULL is converted through
    // fromStorage as a Bool.
    switch (row.storageClass(column)) {
    case StorageClass::Null:
        return false;
    case StorageClass::Integer:
        return row.integer(column) != 0;
    default:
        return fromStorage(row.value(column), FieldType::Bool).toBool();
    }
}

} // namespace

QString cdfLine(const StoredRow &row, const QList<FieldType> &types)
{
    QString line;
    appendCdfLine(line, row, types);
    return line;
}

void appendCdfLine(QString &line, const StoredRow &row, const QList<FieldType> &types)
{
    // Stops at the shorter of the column count and the type list; 5 columns with 3 types give at
    // most 3 fields. Each field, the last one included, is followed by ";", as in "a;b;".
    for (int i = 0; i < row.columnCount() && i < types.size(); ++i) {
        if (!isExported(types[i]))
            continue;
        appendExportText(line, row, i, types[i]);
        line += u';';
    }
}

void appendExportText(QString &out, const StoredRow &row, int column, FieldType type)
{
    if (type == FieldType::Bool)
        out += isTrue(row, column) ? u'J' : u'N';
    else
        appendValueText(out, row, column, type);
}

QString cdfHeader(const QSqlRecord &record, const QList<FieldType> &types)
{
    QString line;
    for (int i = 0; i < record.count() && i < types.size(); ++i)
        if (isExported(types[i]))
            line += record.fieldName(i) + u';';
    return line;
}

} // namespace tekvora::db
