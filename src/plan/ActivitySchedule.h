#pragma once

#include "stats/StatsPeriod.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tekvora::plan {

/// When a site activity ("OTaetNeu") is due: its first date, its interval and its weekdays.
///
/// The activity is due on each day from `firstDate` on (never before it) whose weekday is marked in
/// `weekdays`, in the weeks whose distance from the week of `firstDate` is a multiple of `intervalWeeks`.
/// Weeks run from Monday, and their distance is counted in whole weeks. An interval of 0 (or less) means the
/// week of `firstDate` only. `weekdays` has seven places from Monday to Sunday, a letter for a working day
/// ("MDMDF--"); anything else, or a missing place, is a day off. A string marking no day at all (empty or
/// all "-") means the weekday of `firstDate`. Without a valid `firstDate` the activity is never due.
struct ActivitySchedule
{
    QDate firstDate;       ///< `TS_StartDatum`
    int intervalWeeks = 1; ///< `AI_Wochen` of the interval `TS_Modus`
    QString weekdays;      ///< `TS_Wtag`

    /// Whether the activity is due on that day.
    bool isDueOn(const QDate &day) const;
    /// The days of the period on which the activity is due, in order.
    QList<QDate> dueDays(const stats::StatsPeriod &period) const;
};

} // namespace tekvora::plan
