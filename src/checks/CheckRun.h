#pragma once

#include "app/Result.h"
#include "checks/CheckInput.h"
#include "checks/CheckPoint.h"
#include "checks/CheckSettings.h"

#include <QSqlDatabase>

namespace tekvora::checks {

/// What a check is asked for: the period, and the severities shown.
struct CheckRequest
{
    stats::StatsPeriod period;
    QList<Severity> severities = kAllSeverities;
};

/// The period from `from` and `to` (TT.MM.JJJJ, both needed) and the severities of a list such as
/// "kritisch,warnung" (all when empty), as the command line and the report "Prüfliste" take them.
app::Result<CheckRequest> checkRequestOf(const QString &from, const QString &to, const QString &severities);

/// The findings of every switched-on rule, sorted by severity, then date, employee and site.
QList<CheckPoint> runRules(const CheckInput &input, const RuleSettings &settings);

/// The rest time of the settings in minutes, which also parts one working day from the next.
int restMinutes(const RuleSettings &settings);

/// The exception list of the period: reads the rule settings and the posted records and runs the rules.
/// `today` decides what lies in the future.
app::Result<QList<CheckPoint>> checkPeriod(QSqlDatabase db, const stats::StatsPeriod &period, const QDate &today);

/// How many critical findings the period holds; the month close refuses a month while there are any.
app::Result<int> criticalCount(QSqlDatabase db, const stats::StatsPeriod &period, const QDate &today);

/// The number of findings of that severity.
int countOf(const QList<CheckPoint> &points, Severity severity);

} // namespace tekvora::checks
