#include "db/CdfLine.h"

#include "db/ValueText.h"

namespace tekvora::db {

namespace {

bool isExported(FieldType type)
{
    return type != FieldType::Memo && type != FieldType::FormattedMemo && type != FieldType::Graphic;
}

} // namespace

QString cdfLine(const QSqlRecord &record, const QList<FieldType> &types)
{
    QString line;
    for (int i = 0; i < record.count() && i < types.size(); ++i) {
        if (!isExported(types[i]))
            continue;
        if (types[i] == FieldType::Bool)
            line += record.value(i).toBool() ? u'J' : u'N';
        else
            line += valueText(record.value(i), types[i]);
        line += u';';
    }
    return line;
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
