/*
 * Turns command-line texts into a check request, runs the switched-on rules over loaded input, and
 * counts findings by severity. checkPeriod loads the rule settings first and the posted records
 * second, stopping at the first error. It then calls computeWorkingDays on the loaded input with
 * the rest time in minutes before runRules sees that input. criticalCount runs checkPeriod and
 * counts only the critical findings.
 */
#include "checks/CheckRun.h"

#include "checks/CheckLoading.h"
#include "checks/ChecksTexts.h"
#include "stats/StatsTexts.h"

#include <algorithm>

namespace tekvora::checks {

// Errors are reported in a fixed order: a bad severity list first, then a missing date, then the
// first unreadable date (from before to).
app::Result<CheckRequest> checkRequestOf(const QString &from, const QString &to, const QString &severities)
{
    CheckRequest request;
    // An empty list keeps the request's default, kAllSeverities.
    if (!severities.isEmpty()) {
        const std::optional<QList<Severity>> named = severitiesNamed(severities);
        if (!named)
            return app::failure(texts::severityExpected);
        request.severities = *named;
    }
    if (from.isEmpty() || to.isEmpty())
        return app::failure(texts::periodExpected);
    // Each pair holds a text and a pointer to the request's date it fills, so one loop parses both
    // ends and names the exact text that failed.
    for (const auto &[text, date] : {std::pair{from, &request.period.start}, std::pair{to, &request.period.end}}) {
        *date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!date->isValid())
            return app::failure(stats::texts::invalidDate(text));
    }
    return request;
}

QList<CheckPoint> runRules(const CheckInput &input, const RuleSettings &settings)
{
    QList<CheckPoint> points;
    for (const RuleDef &def : ruleDefs()) {
        // Settings are looked up by the rule's enum value, so the list needs one entry per rule in
        // enum order, as defaultRuleSettings and loadRuleSettings build it.
        const RuleSetting &setting = settings.at(int(def.rule));
        if (setting.enabled)
            points += def.check(input, setting);
    }
    // stable_sort keeps findings with equal keys in rule order and in the order each check
    // produced them.
    std::stable_sort(points.begin(), points.end(), [](const CheckPoint &a, const CheckPoint &b) {
        return std::tie(a.severity, a.date, a.persNr, a.objNr) < std::tie(b.severity, b.date, b.persNr, b.objNr);
    });
    return points;
}

int restMinutes(const RuleSettings &settings)
{
    // The first limit of the rest rule is in hours; rounding to minutes turns 11 into 660 and 10.5
    // into 630.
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

// Counts findings whose severity matches exactly; an empty list gives 0.
int countOf(const QList<CheckPoint> &points, Severity severity)
{
    return int(std::count_if(points.cbegin(), points.cend(),
                             [severity](const CheckPoint &point) { return point.severity == severity; }));
}

} // namespace tekvora::checks
