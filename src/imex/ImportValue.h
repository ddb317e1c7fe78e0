#pragma once

#include "app/Result.h"
#include "db/Schema.h"

#include <QString>
#include <QVariant>

namespace tekvora::imex {

/// The text of a data file's column converted for a field of the staging table, or a null value when
/// nothing is stored: numbers with German thousands and decimal separators (not a number counts 0), booleans
/// false for a first letter "0", "F" or "N", dates as "dd.mm.yy[yy]" or the digits DDMMYY[YY] (years below 30
/// in the 2000s, below 100 in the 1900s, 100 to 1898 as 1899, nothing up to the zero date 30.12.1899), times
/// as "h:m[:s]", date-times as such a date and such a time, texts cut to the field's size and "***" as a
/// line feed in formatted memos. An empty text stores nothing. A whole number beyond the field's range is
/// refused with a message naming the field and the value.
app::Result<QVariant> importValue(const QString &text, const db::FieldDef &field);

} // namespace tekvora::imex
