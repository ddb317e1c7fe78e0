/*
 * Compares, per site, the planned days and minutes of a period with the days the site was served
 * and the person minutes posted. planVsActual first expands each active plan row into its due
 * days. It then adds sites that have only served days in the period, sums posted minutes per site
 * and per planned activity, and finally counts visited, extra and missed days. loadPlanVsActual
 * loads the rule settings and the check input and computes working days. It then runs the
 * comparison and fills in the site names from Objekte.
 */
#include "plan/PlanVsActual.h"

#include "checks/CheckInput.h"
#include "checks/CheckLoading.h"
#include "checks/CheckRun.h"
#include "checks/CheckSettings.h"
#include "plan/PlanTexts.h"

#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::plan {

// Returns none when there are no planned minutes, which also avoids dividing by zero. Planned 120
// and actual 150 give (150 − 120) / 120 × 100 = 25.0.
std::optional<double> SitePlanVsActual::deviationPercent() const
{
    if (plannedMinutes <= 0.0)
        return std::nullopt;
    return (actualMinutes - plannedMinutes) / plannedMinutes * 100.0;
}

QList<SitePlanVsActual> planVsActual(const checks::CheckInput &input, std::optional<int> site)
{
    // Without a site, every site passes.
    const auto wanted = [&site](int siteNr) { return !site || *site == siteNr; };
    QMap<int, SitePlanVsActual> sites;
    QHash<int, QSet<QDate>> plannedDays;
    QHash<int, QMap<int, ActivityPlanVsActual>> activities;
    for (const PlannedActivity &planned : input.sitePlan) {
        if (!planned.siteActive || !wanted(planned.siteNr))
            continue;
        // operator[] creates the site row before any due day is checked, so an active planned site
        // shows up with zeros even if nothing falls due in the period.
        SitePlanVsActual &row = sites[planned.siteNr];
        // Rows with the same activity number at one site share this entry, so their occurrences
        // and minutes add up.
        ActivityPlanVsActual &activity = activities[planned.siteNr][planned.activityNr];
        activity.activityNr = planned.activityNr;
        for (const QDate &day : planned.schedule.dueDays(input.period)) {
            plannedDays[planned.siteNr].insert(day);
            // Minutes are added once per occurrence, so a 30-minute activity due on 4 days adds
            // 120. Two activities due on the same day add both their minutes but count the day
            // once in the plannedDays set.
            row.plannedMinutes += planned.minutes;
            activity.plannedMinutes += planned.minutes;
            ++activity.occurrences;
        }
    }
    const QHash<int, QSet<QDate>> served = servedDays(input);
    for (auto it = served.cbegin(); it != served.cend(); ++it) {
        // A site that is only served is added only if at least one of its served days lies in the
        // period.
        bool inPeriod = false;
        for (const QDate &day : it.value())
            inPeriod = inPeriod || input.inPeriod(day);
        if (inPeriod && wanted(it.key()))
            sites[it.key()];
    }
    for (const checks::PersonRecord &record : input.persons) {
        // Records without a start time, or whose start date lies outside the period, are skipped.
        // Only the day the record starts on counts.
        if (record.start == checks::kNoTime || !input.inPeriod(checks::dateOfMinute(record.start)))
            continue;
        // Actual minutes go only to sites already in the map, that is, sites with a plan or a
        // served day.
        if (const auto row = sites.find(record.objNr); row != sites.end())
            row->actualMinutes += record.hours * 60.0;
        const auto siteActivities = activities.find(record.objNr);
        if (siteActivities == activities.end())
            continue;
        // Activity minutes use jobHours, while site minutes use hours, so the activity sums need
        // not add up to the site's actual minutes.
        if (const auto activity = siteActivities->find(record.taetigNr); activity != siteActivities->end())
            activity->actualMinutes += record.jobHours * 60.0;
    }

    // Only planned days inside this range can count as missed.
    const stats::StatsPeriod missable = input.missableDays();
    QList<SitePlanVsActual> rows;
    for (auto it = sites.begin(); it != sites.end(); ++it) {
        SitePlanVsActual &row = it.value();
        row.siteNr = it.key();
        // value() gives an empty set for a site without a plan, so all its served days in the
        // period count as extra.
        const QSet<QDate> planned = plannedDays.value(row.siteNr);
        const QSet<QDate> visits = served.value(row.siteNr);
        row.plannedDays = int(planned.size());
        // Taken from a QMap, so the activities come in ascending activity number.
        row.activities = activities.value(row.siteNr).values();
        // Served days outside the period are skipped and count neither as visited nor as extra.
        for (const QDate &day : visits) {
            if (!input.inPeriod(day))
                continue;
            ++row.visitedDays;
            if (!planned.contains(day))
                ++row.extraDays;
        }
        for (const QDate &day : planned)
            if (day >= missable.start && day <= missable.end && !visits.contains(day))
                ++row.missedDays;
        rows << row;
    }
    return rows;
}

// The settings are loaded first because their rest minutes feed computeWorkingDays. A failure of
// either load is returned unchanged.
app::Result<QList<SitePlanVsActual>> loadPlanVsActual(QSqlDatabase db, const QDate &from, const QDate &to,
                                                      const QDate &today, std::optional<int> site)
{
    const app::Result<checks::RuleSettings> settings = checks::loadRuleSettings(db);
    if (!settings)
        return settings.error();
    app::Result<checks::CheckInput> input = checks::loadCheckInput(db, {from, to}, today);
    if (!input)
        return input.error();
    // Must run before planVsActual, which expects the working days to be computed.
    checks::computeWorkingDays(input.value(), checks::restMinutes(settings.value()));
    QList<SitePlanVsActual> rows = planVsActual(input.value(), site);

    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Names are read after the comparison. A site number missing from Objekte keeps an empty name.
    if (!query.exec(QStringLiteral("SELECT O_Nr, O_Match FROM Objekte")))
        return app::failure(texts::planNotRead(query.lastError().text()));
    QHash<int, QString> names;
    while (query.next())
        names.insert(query.value(0).toInt(), query.value(1).toString());
    for (SitePlanVsActual &row : rows)
        row.siteName = names.value(row.siteNr);
    return rows;
}

} // namespace tekvora::plan
