#pragma once

#include "app/Result.h"
#include "stats/StatsPeriod.h"
#include "stats/StatsPrintRoute.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

namespace tekvora::stats {

// The arguments the statistics reports take, as callers and the command line name them.
inline const QString kTitleArgument = QStringLiteral("title");
inline const QString kPeriodArgument = QStringLiteral("period");
inline const QString kFilterArgument = QStringLiteral("filter");
inline const QString kHourMinuteArgument = QStringLiteral("hhmm");
inline const QString kOrderArgument = QStringLiteral("sort"); ///< "nr" or "time"
inline const QString kStaffArgument = QStringLiteral("person");
inline const QString kFromArgument = QStringLiteral("from");
inline const QString kToArgument = QStringLiteral("to");
inline const QString kDateArgument = QStringLiteral("date");
/// Dates in arguments.
inline const QString kArgumentDateFormat = QStringLiteral("dd.MM.yyyy");

/// The order of the activity statistics.
enum class ActivityOrder { Number, Time };

/// One print of a statistics view, as the main window or the command line asks for it.
struct StatsPrintJob
{
    StatsReport report = StatsReport::SitesWithActivities;
    StatsPeriod period;
    QString filterText;
    bool hourMinuteFormat = false;
    ActivityOrder order = ActivityOrder::Number; ///< activity statistics
    int staffNr = 0;                             ///< staff time list and daily list

    /// The arguments of the report: title, period, filter or person text, format and selection.
    QVariantMap reportArguments() const;
};

/// The daily list's choice of employees: those with records on `day`, each as the staff number
/// right-aligned in 6 characters, a blank and the name.
app::Result<QStringList> dailyListEntries(const QSqlDatabase &db, const QDate &day);
/// The staff number an entry starts with (its first 6 characters); 0 when they hold no number.
int staffNrOfEntry(const QString &entry);

} // namespace tekvora::stats
