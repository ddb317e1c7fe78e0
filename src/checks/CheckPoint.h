#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tekvora::checks {

/// How urgent a finding is; the list sorts by it, most urgent first.
enum class Severity { Critical, Warning, Note };

/// The rules of the exception list, in the order the settings show them.
enum class Rule {
    MissingEnd,
    TwoSites,
    UnknownNumber,
    FutureDate,
    LongDay,
    ShortRest,
    ShortPause,
    LongVisit,
    MonthlyHours,
    ScannerClock,
    HolidayWork,
    MissedVisit,
};

/// One finding of a rule: what is wrong, where, and the visit to open for correcting it.
struct CheckPoint
{
    Rule rule = Rule::MissingEnd;
    Severity severity = Severity::Critical;
    QDate date;
    int persNr = 0;     ///< 0 when the finding concerns no employee
    int objNr = 0;      ///< 0 when it concerns no site
    qint64 visitId = 0; ///< `SC_ID` of the `MdeObj` visit to correct; 0 when none
    QString text;
};

/// "kritisch", "Warnung", "Hinweis".
QString severityText(Severity severity);

/// Every severity, most urgent first.
inline const QList<Severity> kAllSeverities{Severity::Critical, Severity::Warning, Severity::Note};

/// The severities of a list such as "kritisch,warnung" (names in any case); nullopt when a name is none of them.
std::optional<QList<Severity>> severitiesNamed(const QString &names);

/// A finding's staff or site number as the list, the report and the exports show it: empty for 0 (none).
QString numberText(int number);

/// "kritisch, Warnung" for the list of severities.
QString severitiesText(const QList<Severity> &severities);

} // namespace tekvora::checks
