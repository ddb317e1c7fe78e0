#pragma once

#include "stats/StatsViews.h"

#include <QString>

#include <optional>

namespace tekvora::stats {

/// The seven statistics reports, each with its form type (the built-in form's ID).
enum class StatsReport {
    SitesWithActivities = 95000, ///< TQrMdeOstatT
    SitesWithStaff = 95100,      ///< TQrMdeOstatP
    StaffWithActivities = 94000, ///< TQrMdePstat
    StaffTimes = 94100,          ///< TQrMdePZeit
    DailyList = 94200,           ///< TQrMdePersTaglist
    Activities = 93000,          ///< TQrMdeTStat
    Accumulated = 92000,         ///< TQrMdeOKumul
};

/// The group of print forms offered for printing a view.
int printFormGroup(StatsView view);

/// What printing a view with a chosen form leads to.
struct StatsPrintRoute
{
    StatsReport report;
    int formId; ///< the form to print with
};

/// The report a chosen form selects in a view; nothing for a cancelled choice (0) and, in the
/// sites and staff views, for a form that selects none of their reports. The activity and
/// accumulated views print their one report with any form of their group; a form there whose
/// type is not the report's prints the built-in form.
std::optional<StatsPrintRoute> routeStatsPrint(StatsView view, int formId);

/// The title a report shows where its layout leaves the sub-title empty; empty for the daily list.
QString handedOverTitle(StatsReport report);

/// Whether the report prints the rows marked in the tables (the others select their own rows).
bool printsMarkedRows(StatsReport report);

} // namespace tekvora::stats
