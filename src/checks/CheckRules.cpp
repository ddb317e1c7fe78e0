/*
 * Names severities and parses them from text, and holds the table of rules with their code,
 * severity, caption, limits and check function. ruleDef looks a rule up by its enum position, so
 * the table must list rules in the enum's order. makeCheckPoint and the list code take their
 * severity and captions from this table. defaultSetting copies a rule's limit defaults into a
 * setting.
 */
#include "checks/CheckRules.h"

#include "checks/ChecksTexts.h"
#include "checks/PlanRules.h"
#include "checks/RecordRules.h"
#include "checks/WorkingTimeRules.h"

#include <algorithm>

namespace tekvora::checks {

QString severityText(Severity severity)
{
    // Note, and any value not matched above, falls through to the note text.
    switch (severity) {
    case Severity::Critical:
        return texts::critical;
    case Severity::Warning:
        return texts::warning;
    case Severity::Note:
        break;
    }
    return texts::note;
}

std::optional<QList<Severity>> severitiesNamed(const QString &names)
{
    QList<Severity> found;
    // Empty parts are skipped, and each name is trimmed and compared case-insensitively with the
    // display text; for example, "kritisch, WARNUNG" gives Critical and Warning.
    for (const QString &name : names.split(u',', Qt::SkipEmptyParts)) {
        const auto named = std::find_if(kAllSeverities.cbegin(), kAllSeverities.cend(), [&](Severity severity) {
            return severityText(severity).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (named == kAllSeverities.cend())
            return std::nullopt;
        // A name given twice is kept once.
        if (!found.contains(*named))
            found << *named;
    }
    // Text made only of commas or spaces yields nullopt, the same as an unknown name.
    if (found.isEmpty())
        return std::nullopt;
    // Enum order puts the most urgent first whatever the typed order; for example,
    // "hinweis,kritisch" gives Critical, then Note.
    std::sort(found.begin(), found.end());
    return found;
}

QString numberText(int number)
{
    return number == 0 ? QString() : QString::number(number);
}

QString severitiesText(const QList<Severity> &severities)
{
    QStringList names;
    for (const Severity severity : severities)
        names << severityText(severity);
    return names.join(QStringLiteral(", "));
}

CheckPoint makeCheckPoint(Rule rule, const QDate &date, int persNr, int objNr, qint64 visitId, const QString &text)
{
    // The severity always comes from the rule table, never from the caller.
    return {rule, ruleDef(rule).severity, date, persNr, objNr, visitId, text};
}

RuleSetting RuleDef::defaultSetting() const
{
    RuleSetting setting;
    // The rule's limit at position i fills slot i of the setting; the slots after the rule's own
    // limits keep the setting's defaults.
    for (qsizetype i = 0; i < limits.size(); ++i)
        setting.limits[i] = limits[i].defaultValue;
    return setting;
}

const QList<RuleDef> &ruleDefs()
{
    // The limits are those of the working-time law (ArbZG) and of the mini-job earnings limit.
    static const QList<RuleDef> kRules{
        {Rule::MissingEnd, QStringLiteral("ENDE"), Severity::Critical, texts::ruleMissingEnd, {}, &checkMissingEnd},
        {Rule::TwoSites, QStringLiteral("ZWEI_OBJEKTE"), Severity::Critical, texts::ruleTwoSites, {}, &checkTwoSites},
        {Rule::UnknownNumber,
         QStringLiteral("NUMMER"),
         Severity::Critical,
         texts::ruleUnknownNumber,
         {},
         &checkUnknownNumbers},
        {Rule::FutureDate, QStringLiteral("ZUKUNFT"), Severity::Critical, texts::ruleFutureDate, {}, &checkFutureDates},
        {Rule::LongDay,
         QStringLiteral("ARBEITSTAG"),
         Severity::Warning,
         texts::ruleLongDay,
         {{texts::limitDayHours, 10.0}},
         &checkLongDays},
        {Rule::ShortRest,
         QStringLiteral("RUHEZEIT"),
         Severity::Warning,
         texts::ruleShortRest,
         {{texts::limitRestHours, 11.0}},
         &checkShortRests},
        {Rule::ShortPause,
         QStringLiteral("PAUSE"),
         Severity::Warning,
         texts::ruleShortPause,
         {{texts::limitFirstPauseWork, 6.0},
          {texts::limitFirstPause, 30.0},
          {texts::limitSecondPauseWork, 9.0},
          {texts::limitSecondPause, 45.0}},
         &checkShortPauses},
        {Rule::LongVisit,
         QStringLiteral("BESUCH"),
         Severity::Warning,
         texts::ruleLongVisit,
         {{texts::limitVisitHours, 8.0}},
         &checkLongVisits},
        {Rule::MonthlyHours,
         QStringLiteral("MONATSSTUNDEN"),
         Severity::Warning,
         texts::ruleMonthlyHours,
         {{texts::limitMinijobHours, 43.0}},
         &checkMonthlyHours},
        {Rule::ScannerClock,
         QStringLiteral("SCANNERUHR"),
         Severity::Warning,
         texts::ruleScannerClock,
         {{texts::limitClockMinutes, 5.0}},
         &checkScannerClocks},
        {Rule::HolidayWork,
         QStringLiteral("SONN_FEIERTAG"),
         Severity::Note,
         texts::ruleHolidayWork,
         {},
         &checkHolidayWork},
        {Rule::MissedVisit,
         QStringLiteral("PLANBESUCH"),
         Severity::Note,
         texts::ruleMissedVisit,
         {},
         &checkMissedVisits},
    };
    return kRules;
}

const RuleDef &ruleDef(Rule rule)
{
    // at() with the enum's integer value; this works only while kRules stays in enum order.
    return ruleDefs().at(int(rule));
}

} // namespace tekvora::checks
