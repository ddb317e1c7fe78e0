/*
 * Maps statistics views to groups of print forms, and chosen form IDs to reports. A form's type is
 * its ID rounded down to the hundred, which is a report's value; the report's thousand is its
 * group.
 */
#include "stats/StatsPrintRoute.h"

#include "stats/StatsTexts.h"

namespace tekvora::stats {

int printFormGroup(StatsView view)
{
    switch (view) {
    case StatsView::Sites:
        // Each group equals the value of the first report printed from that view.
        return 95000;
    case StatsView::Persons:
        return 94000;
    case StatsView::Activities:
        return 93000;
    case StatsView::Accumulated:
        break;
    }
    return 92000;
}

std::optional<StatsPrintRoute> routeStatsPrint(StatsView view, int formId)
{
    // A cancelled choice (0) and any negative ID select nothing.
    if (formId <= 0)
        return std::nullopt;
    // Form 95123 has type 95100, which is SitesWithStaff.
    const int type = formId / 100 * 100;
    switch (view) {
    case StatsView::Sites:
    case StatsView::Persons:
        for (const StatsReport report :
             {StatsReport::SitesWithActivities, StatsReport::SitesWithStaff, StatsReport::StaffWithActivities,
              StatsReport::StaffTimes, StatsReport::DailyList}) {
            // The type must name one of the five listed reports and lie in the view's group. In
            // the sites view, form 94100 therefore gives nothing.
            if (int(report) == type && int(report) / 1000 * 1000 == printFormGroup(view))
                return StatsPrintRoute{report, formId};
        }
        return std::nullopt;
    case StatsView::Activities:
    case StatsView::Accumulated:
        break;
    }
    const auto report = static_cast<StatsReport>(printFormGroup(view));
    // In the activity view, form 93017 keeps its ID. Form 93150 has type 93100, which is not the
    // report, so the built-in form 93000 prints.
    return StatsPrintRoute{report, type == int(report) ? formId : int(report)};
}

QString handedOverTitle(StatsReport report)
{
    switch (report) {
    case StatsReport::SitesWithActivities:
        return texts::sitesWithActivitiesTitle;
    case StatsReport::SitesWithStaff:
        return texts::sitesWithStaffTitle;
    case StatsReport::StaffWithActivities:
        return texts::staffWithActivitiesTitle;
    case StatsReport::StaffTimes:
        return texts::staffTimesTitle;
    case StatsReport::DailyList:
        break;
    case StatsReport::Activities:
        return texts::activitiesTitle;
    case StatsReport::Accumulated:
        return texts::accumulatedTitle;
    }
    return {};
}

bool printsMarkedRows(StatsReport report)
{
    // The staff time list and the daily list select their own rows.
    return report != StatsReport::StaffTimes && report != StatsReport::DailyList;
}

} // namespace tekvora::stats
