#pragma once

#include "checks/CheckInput.h"
#include "checks/CheckRules.h"

namespace tekvora::checks {

// The rules that look at single posted records. Each reports the findings dated in the period.

/// A person record without end, or with its end before its start.
QList<CheckPoint> checkMissingEnd(const CheckInput &input, const RuleSetting &setting);
/// One person at two sites at overlapping times (two records of one site may overlap).
QList<CheckPoint> checkTwoSites(const CheckInput &input, const RuleSetting &setting);
/// Site, staff and activity numbers that the master data lacks, once per number and day.
QList<CheckPoint> checkUnknownNumbers(const CheckInput &input, const RuleSetting &setting);
/// Visits booked on a day after today.
QList<CheckPoint> checkFutureDates(const CheckInput &input, const RuleSetting &setting);
/// Visits longer than the limit.
QList<CheckPoint> checkLongVisits(const CheckInput &input, const RuleSetting &setting);
/// Reads of a scanner whose clock differed from the computer's by more than the limit.
QList<CheckPoint> checkScannerClocks(const CheckInput &input, const RuleSetting &setting);

} // namespace tekvora::checks
