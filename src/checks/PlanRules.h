#pragma once

#include "checks/CheckInput.h"
#include "checks/CheckRules.h"

namespace tekvora::checks {

/// The days from the first posting to yesterday on which the site plan has an active site's activity due but no visit
/// of that site is posted (a visit counts on the working day of its staff, so a night shift's visit after midnight
/// counts on the day the shift began), once per site and day.
QList<CheckPoint> checkMissedVisits(const CheckInput &input, const RuleSetting &setting);

} // namespace tekvora::checks
