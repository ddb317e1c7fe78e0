#include "checks/PlanRules.h"

#include "app/Dates.h"
#include "checks/ChecksTexts.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace tekvora::checks {

QList<CheckPoint> checkMissedVisits(const CheckInput &input, const RuleSetting &)
{
    // A night shift's visit after midnight serves the plan of the day the shift began.
    QHash<int, QSet<QDate>> visited;
    QSet<qint64> visitsWithStaff;
    for (const PersonRecord &record : input.persons) {
        visited[record.objNr].insert(record.workDate.isValid() ? record.workDate : record.tourDate);
        visitsWithStaff.insert(record.visitId);
    }
    for (const VisitRecord &visit : input.visits)
        if (!visitsWithStaff.contains(visit.id))
            visited[visit.objNr].insert(visit.tourDate);

    // Before the first posting there is nothing to compare the plan with, and today's visits may still come.
    if (!input.firstPosting.isValid())
        return {};
    const stats::StatsPeriod past{std::max(input.period.start, input.firstPosting),
                                  std::min(input.period.end, input.today.addDays(-1))};
    QMap<std::pair<QDate, int>, QStringList> missed;
    for (const plan::PlannedActivity &planned : input.sitePlan) {
        if (!planned.siteActive)
            continue;
        const QSet<QDate> siteVisits = visited.value(planned.siteNr);
        const QString activity = QString::number(planned.activityNr);
        for (const QDate &day : planned.schedule.dueDays(past)) {
            if (siteVisits.contains(day))
                continue;
            QStringList &activities = missed[{day, planned.siteNr}];
            if (!activities.contains(activity))
                activities << activity;
        }
    }

    QList<CheckPoint> found;
    for (auto it = missed.cbegin(); it != missed.cend(); ++it) {
        const auto &[day, objNr] = it.key();
        found << makeCheckPoint(Rule::MissedVisit, day, 0, objNr, 0,
                                texts::missedVisit(objNr, app::dateText(day), texts::activityNumbers(it.value())));
    }
    return found;
}

} // namespace tekvora::checks
