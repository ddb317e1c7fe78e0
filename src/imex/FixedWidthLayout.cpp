#include "imex/FixedWidthLayout.h"

#include "app/Conversions.h"
#include "imex/ImexTexts.h"

#include <QFileInfo>

namespace tekvora::imex {

namespace {

constexpr int kUnsizedTextLength = 80;

/// The characters a value of the type takes; 0 for the types the export leaves out.
int lengthOf(const db::FieldDef &field)
{
    using enum db::FieldType;
    switch (field.type) {
    case String:
        return field.size > 0 ? field.size : kUnsizedTextLength;
    case Int32:
        return 11;
    case Int16:
        return 6;
    case Float:
    case Money:
        return 20;
    case Date:
        return 10;
    case DateTime:
        return 16;
    case Time:
        return 5;
    case Bool:
        return 1;
    case Memo:
    case FormattedMemo:
    case Graphic:
        return 0;
    }
    return 0;
}

bool isNumber(db::FieldType type)
{
    using enum db::FieldType;
    return type == Int32 || type == Int16 || type == Float || type == Money;
}

} // namespace

QList<FixedColumn> fixedColumns(const QList<db::FieldDef> &fields)
{
    QList<FixedColumn> columns;
    int start = 1;
    for (int i = 0; i < fields.size(); ++i) {
        const int length = lengthOf(fields[i]);
        if (length == 0)
            continue;
        columns.append({i, fields[i].name, fields[i].type, start, length});
        start += length;
    }
    return columns;
}

QString fixedField(const QString &text, const FixedColumn &column)
{
    QString oneLine = text;
    for (QChar &c : oneLine)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return isNumber(column.type) ? app::rightJustified(oneLine, column.length)
                                 : app::leftJustified(oneLine, column.length);
}

QString fixedDescriptionPath(const QString &exportPath)
{
    const QFileInfo info(exportPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_Felder.txt"));
}

QStringList fixedDescription(const QList<FixedColumn> &columns)
{
    int nameWidth = int(texts::fixedDescriptionTitle.size());
    for (const FixedColumn &column : columns)
        nameWidth = std::max(nameWidth, int(column.name.size()));
    QStringList lines{texts::fixedDescriptionTitle.leftJustified(nameWidth + 2)
                      + texts::fixedDescriptionStart.rightJustified(8)
                      + texts::fixedDescriptionLength.rightJustified(8)};
    for (const FixedColumn &column : columns)
        lines << column.name.leftJustified(nameWidth + 2) + QString::number(column.start).rightJustified(8)
                     + QString::number(column.length).rightJustified(8);
    return lines;
}

} // namespace tekvora::imex
