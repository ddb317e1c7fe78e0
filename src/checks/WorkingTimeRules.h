#pragma once

#include "checks/CheckInput.h"
#include "checks/CheckRules.h"

namespace tekvora::checks {

// The rules of the working-time law and the monthly hours, over the working days of each person.

/// A working day with more working time than the limit.
QList<CheckPoint> checkLongDays(const CheckInput &input, const RuleSetting &setting);
/// Less rest than the limit between the end of one working day and the start of the next.
QList<CheckPoint> checkShortRests(const CheckInput &input, const RuleSetting &setting);
/// Too little pause for the day's working time, in two steps.
QList<CheckPoint> checkShortPauses(const CheckInput &input, const RuleSetting &setting);
/// A month's hours above the person's monthly maximum or, for mini-jobs, the set limit; once a month, dated on
/// the day the limit was passed.
QList<CheckPoint> checkMonthlyHours(const CheckInput &input, const RuleSetting &setting);
/// Working days on a Sunday or a public holiday.
QList<CheckPoint> checkHolidayWork(const CheckInput &input, const RuleSetting &setting);

} // namespace tekvora::checks
