#include "checks/CheckRun.h"

#include "checks/CheckLoading.h"

#include <algorithm>

namespace tekvora::checks {

QList<CheckPoint> runRules(const CheckInput &input, const RuleSettings &settings)
{
    QList<CheckPoint> points;
    for (const RuleDef &def : ruleDefs()) {
        const RuleSetting &setting = settings.at(int(def.rule));
        if (setting.enabled)
            points += def.check(input, setting);
    }
    std::stable_sort(points.begin(), points.end(), [](const CheckPoint &a, const CheckPoint &b) {
        return std::tie(a.severity, a.date, a.persNr, a.objNr) < std::tie(b.severity, b.date, b.persNr, b.objNr);
    });
    return points;
}

int restMinutes(const RuleSettings &settings)
{
    return qRound(settings.at(int(Rule::ShortRest)).limits[0] * 60);
}

app::Result<QList<CheckPoint>> checkPeriod(QSqlDatabase db, const stats::StatsPeriod &period, const QDate &today)
{
    const app::Result<RuleSettings> settings = loadRuleSettings(db);
    if (!settings)
        return settings.error();
    app::Result<CheckInput> input = loadCheckInput(db, period, today);
    if (!input)
        return input.error();
    computeWorkingDays(input.value(), restMinutes(settings.value()));
    return runRules(input.value(), settings.value());
}

app::Result<int> criticalCount(QSqlDatabase db, const stats::StatsPeriod &period, const QDate &today)
{
    const app::Result<QList<CheckPoint>> points = checkPeriod(db, period, today);
    if (!points)
        return points.error();
    return countOf(points.value(), Severity::Critical);
}

int countOf(const QList<CheckPoint> &points, Severity severity)
{
    return int(std::count_if(points.cbegin(), points.cend(),
                             [severity](const CheckPoint &point) { return point.severity == severity; }));
}

} // namespace tekvora::checks
