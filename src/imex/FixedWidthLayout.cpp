/*
 * Works out the fixed-width layout and fits values into it. fixedColumns gives each kept field a
 * start and a length, and fitFixedField pads or cuts one appended value in place within a line.
 * fixedDescriptionPath and fixedDescription name and write the companion file that lists the
 * layout.
 */
#include "imex/FixedWidthLayout.h"

#include "imex/ImexTexts.h"

#include <QFileInfo>

namespace tekvora::imex {

namespace {

// The length used for String fields that have no positive declared size.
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
    // Reached only for a value outside the listed cases; such a field is left out like a memo.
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
    // Starts count from 1, and each kept column begins right after the previous one. For
    // String(30), Memo, Int32 and Date, the starts are 1, 31 and 42 with lengths 30, 11 and 10. A
    // skipped field does not move the start, but later columns keep their original field index i.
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

void fitFixedField(QString &line, qsizetype from, const FixedColumn &column)
{
    // Example for a column of length 6: appending "42" gives padding 4, and a number becomes "
    // 42". Text "abc" becomes "abc   ", and "abcdefgh" has padding -2 and is cut to "abcdef".
    const qsizetype length = line.size() - from;
    const qsizetype padding = column.length - length;
    line.resize(from + column.length);
    QChar *field = line.data() + from;
    // Only the characters kept after the cut are scanned; the characters that resize added are
    // filled below.
    for (QChar *c = field; c != field + std::min(length, qsizetype(column.length)); ++c)
        if (*c == u'\r' || *c == u'\n' || *c == u'\t')
            *c = u' ';
    if (padding <= 0)
        return;
    // For numbers the value moves to the end and the gap goes in front; for all other types the
    // gap goes after the value.
    if (isNumber(column.type))
        std::move_backward(field, field + length, field + column.length);
    std::fill_n(isNumber(column.type) ? field : field + length, padding, u' ');
}

QString fixedDescriptionPath(const QString &exportPath)
{
    const QFileInfo info(exportPath);
    // completeBaseName drops only the last suffix: "a.b.txt" gives "a.b_Felder.txt", placed in the
    // same directory.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_Felder.txt"));
}

QStringList fixedDescription(const QList<FixedColumn> &columns)
{
    // The name column is as wide as the longest of the title and the names, plus two blanks. Start
    // and length are right-justified to 8 but not cut, so a longer number widens its line.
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
