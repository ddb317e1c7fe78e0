/*
 * Decides on which days a site activity falls due. isDueOn first checks the weekday: it uses the
 * marked days, or the first date's weekday when no day is marked. It then checks that the distance
 * in whole weeks between the Mondays of the two dates is a multiple of the interval. dueDays runs
 * isDueOn over each day of a period.
 */
#include "plan/ActivitySchedule.h"

#include <algorithm>

namespace tekvora::plan {

namespace {

QDate mondayOf(const QDate &day)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday); a Thursday (4) moves back 3 days.
    return day.addDays(1 - day.dayOfWeek());
}

bool marks(const QString &weekdays, int dayOfWeek)
{
    // A place past the end of the string is a day off, so "MDM" marks only Monday to Wednesday.
    return dayOfWeek <= weekdays.size() && weekdays.at(dayOfWeek - 1).isLetter();
}

bool marksAnyDay(const QString &weekdays)
{
    for (int dayOfWeek = 1; dayOfWeek <= 7; ++dayOfWeek)
        if (marks(weekdays, dayOfWeek))
            return true;
    return false;
}

} // namespace

bool ActivitySchedule::isDueOn(const QDate &day) const
{
    if (!firstDate.isValid() || !day.isValid() || day < firstDate)
        return false;
    const bool onWeekday =
        marksAnyDay(weekdays) ? marks(weekdays, day.dayOfWeek()) : day.dayOfWeek() == firstDate.dayOfWeek();
    if (!onWeekday)
        return false;
    // Counting Monday to Monday makes a Friday first date and the following Monday one week apart,
    // although the raw 3 days divided by 7 would give 0.
    const qint64 weeks = mondayOf(firstDate).daysTo(mondayOf(day)) / 7;
    if (intervalWeeks <= 0)
        return weeks == 0;
    return weeks % intervalWeeks == 0;
}

QList<QDate> ActivitySchedule::dueDays(const stats::StatsPeriod &period) const
{
    QList<QDate> days;
    if (!firstDate.isValid() || !period.start.isValid() || !period.end.isValid())
        return days;
    // Starts at the later of the period start and the first date, since earlier days are never
    // due.
    for (QDate day = std::max(period.start, firstDate); day <= period.end; day = day.addDays(1))
        if (isDueOn(day))
            days.append(day);
    return days;
}

} // namespace tekvora::plan
