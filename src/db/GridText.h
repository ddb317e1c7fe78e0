#pragma once

#include "db/GridColumn.h"

#include <QString>
#include <QVariant>

namespace tekvora::db {

/// A stored value as grids, reports and the command line show it: dates "dd.mm.yyyy", times
/// "dd.mm.yyyy hh:mm", durations " 1,25 Std" or, in the hour-and-minute format, " 1:15 Std";
/// other values as they are stored. Empty for null.
QString gridText(GridDisplay display, const QVariant &stored, bool hourMinuteFormat);

} // namespace tekvora::db
