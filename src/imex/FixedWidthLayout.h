#pragma once

#include "db/Schema.h"

#include <QList>
#include <QString>

namespace tekvora::imex {

/// A column of the fixed-width export: where it starts (from 1) and how many characters it takes.
struct FixedColumn
{
    int field = 0; ///< the result column it shows
    QString name;
    db::FieldType type = db::FieldType::String;
    int start = 1;
    int length = 0;
};

/// The columns of a result in the fixed-width file: texts their declared size (80 without one), integers 11
/// (6 for small ones), floating-point numbers 20, dates 10, date-times 16, times 5, booleans 1; memos and
/// graphics are left out as in the CDF export.
QList<FixedColumn> fixedColumns(const QList<db::FieldDef> &fields);

/// Pads or cuts the value appended to `line` from `from` on to the column: numbers right-aligned, everything else
/// left-aligned; line breaks and tabs become blanks, so every row stays one line.
void fitFixedField(QString &line, qsizetype from, const FixedColumn &column);

/// "Tekvoexport_Felder.txt" beside "Tekvoexport.txt": the description of the columns.
QString fixedDescriptionPath(const QString &exportPath);

/// The description's lines: a title line, then name, start and length of each column.
QStringList fixedDescription(const QList<FixedColumn> &columns);

} // namespace tekvora::imex
