/*
 * Reports, per site and day in the missable period, an active site's planned activities that fell
 * due while no visit of that site was served that day, merging every activity of that site and day
 * into one finding.
 */
#include "checks/PlanRules.h"

#include "app/Dates.h"
#include "checks/ChecksTexts.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace tekvora::checks {

QList<CheckPoint> checkMissedVisits(const CheckInput &input, const RuleSetting &)
{
    const QHash<int, QSet<QDate>> visited = servedDays(input);
    const stats::StatsPeriod past = input.missableDays();
    // The map's key of day and site sorts the findings by day, then site, and gathers all
    // activities due at one site on one day into one entry.
    QMap<std::pair<QDate, int>, QStringList> missed;
    for (const plan::PlannedActivity &planned : input.sitePlan) {
        // Inactive sites never produce a finding, whatever their schedule.
        if (!planned.siteActive)
            continue;
        // A site with no visit at all gets an empty set, so every due day of it counts as missed.
        const QSet<QDate> siteVisits = visited.value(planned.siteNr);
        const QString activity = QString::number(planned.activityNr);
        for (const QDate &day : planned.schedule.dueDays(past)) {
            if (siteVisits.contains(day))
                continue;
            QStringList &activities = missed[{day, planned.siteNr}];
            // One activity listed twice in the plan for the same site appears only once in the
            // text.
            if (!activities.contains(activity))
                activities << activity;
        }
    }

    QList<CheckPoint> found;
    for (auto it = missed.cbegin(); it != missed.cend(); ++it) {
        const auto &[day, objNr] = it.key();
        // No staff member or visit belongs to a missed visit, so staff number and visit id are 0.
        found << makeCheckPoint(Rule::MissedVisit, day, 0, objNr, 0,
                                texts::missedVisit(objNr, app::dateText(day), texts::activityNumbers(it.value())));
    }
    return found;
}

} // namespace tekvora::checks
