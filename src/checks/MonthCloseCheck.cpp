/*
 * Builds the month close's check: it counts the month's critical findings with the given today and
 * refuses the month while any remain. A failed count is handed back unchanged.
 */
#include "checks/MonthCloseCheck.h"

#include "checks/CheckRun.h"
#include "checks/ChecksTexts.h"
#include "records/RecordsTexts.h"

namespace tekvora::checks {

records::CloseCheck noCriticalFindings(const QDate &today)
{
    // The lambda keeps its own copy of today, so every later call judges the future by the date
    // the check was built with.
    return [today](QSqlDatabase db, const QDate &month) -> app::Result<> {
        const app::Result<int> critical = criticalCount(db, stats::StatsPeriod::monthOf(month), today);
        if (!critical)
            return critical.error();
        if (critical.value() > 0)
            return app::failure(texts::closeRefused(critical.value(), records::texts::monthText(month)));
        return {};
    };
}

} // namespace tekvora::checks
