#pragma once

#include "app/Result.h"
#include "checks/CheckInput.h"

#include <QSqlDatabase>

namespace tekvora::checks {

/// Reads the posted records of the period (person records from the day before, for the rest time, and the day
/// after, for a night shift of the last day), the master data numbers and the staff's limits.
app::Result<CheckInput> loadCheckInput(QSqlDatabase db, const stats::StatsPeriod &period, const QDate &today);

/// A stored date-time ("yyyy-MM-dd hh:mm:ss", or a plain date) as a Minute; kNoTime for empty or unreadable text.
Minute storedMinute(QStringView text);

} // namespace tekvora::checks
