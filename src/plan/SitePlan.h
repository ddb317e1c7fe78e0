#pragma once

#include "app/Result.h"
#include "plan/ActivitySchedule.h"

#include <QList>
#include <QSqlDatabase>

namespace tekvora::plan {

/// A planned activity of a site ("OTaetNeu") with its schedule.
struct PlannedActivity
{
    int siteNr = 0;         ///< `O_Nr` of the site `TS_ObjID` (the number now, not the one at creation)
    bool siteActive = true; ///< `O_Aktiv`; null counts as active
    int activityNr = 0;     ///< `TS_Taetigkeit`
    ActivitySchedule schedule;
    double minutes = 0.0; ///< `TS_Dauer`
};

/// Every site activity of a site that exists, by site number and `TS_ID`. A row whose `TS_Modus` names no
/// interval of "AusfIV" has no readable plan and is left out.
app::Result<QList<PlannedActivity>> loadSitePlan(QSqlDatabase db);

} // namespace tekvora::plan
