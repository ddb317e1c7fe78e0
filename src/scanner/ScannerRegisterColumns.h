#pragma once

#include "db/GridColumn.h"

#include <QString>

namespace tekvora::scanner {

/// The scanner register grid's columns in their order, each with the hint shown on entering it; the
/// comment, edited below the grid, comes last.
const db::GridColumns &registerColumns();

/// The hint of a column by field; the comment hint for "SV_Kommentar" and every other field.
QString registerHint(const QString &field);

} // namespace tekvora::scanner
