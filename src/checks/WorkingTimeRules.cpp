/*
 * Checks each person's working days against the limits of a rule setting: long days, short rests,
 * short pauses, monthly hours and work on Sundays or holidays. Each rule walks input.workingDays
 * once and reports only days inside the input's period. Limits in hours are turned into minutes by
 * minutesOf. checkShortRests and checkMonthlyHours depend on the list being sorted by person and
 * date: rests compare neighbouring days, and monthly sums restart when the person or month
 * changes. Each finding is dated on its day and carries the day's visit.
 */
#include "checks/WorkingTimeRules.h"

#include "app/Dates.h"
#include "app/Holidays.h"
#include "checks/ChecksTexts.h"

namespace tekvora::checks {

namespace {

int minutesOf(double hours)
{
    // Rounds to whole minutes, e.g. 10.25 h gives 615 and 0.1 h gives 6.
    return qRound(hours * 60);
}

QString workedText(int minutes)
{
    // Divides as a double so parts of an hour survive, e.g. 615 minutes gives 10.25 hours.
    return hoursText(minutes / 60.0);
}

bool isMiniJob(const QString &employment)
{
    // Either mark anywhere in the employment text, in any case, makes the person a mini-job.
    return employment.contains(texts::miniJobMark, Qt::CaseInsensitive)
           || employment.contains(texts::marginalJobMark, Qt::CaseInsensitive);
}

/// The monthly limit of a person in minutes and why it holds; 0 when none holds.
std::pair<int, QString> monthlyLimit(const CheckInput &input, int persNr, const RuleSetting &setting)
{
    const auto member = input.staff.constFind(persNr);
    // A person missing from the staff data has no limit, so checkMonthlyHours skips their days.
    if (member == input.staff.constEnd())
        return {0, {}};
    std::pair<int, QString> limit{0, {}};
    if (member->monthlyMaximum > 0.0)
        limit = {minutesOf(member->monthlyMaximum), texts::monthlyMaximum};
    // The mini-job limit replaces the personal maximum only when it is set and is smaller, or when
    // there is no maximum. For example, a maximum of 160 h (9600) and a limit of 43 h (2580) give
    // 2580 with the mini-job reason. A limit of 0 is ignored.
    const int miniJob = minutesOf(setting.limits[0]);
    if (isMiniJob(member->employment) && miniJob > 0 && (limit.first == 0 || miniJob < limit.first))
        limit = {miniJob, texts::minijobLimit};
    return limit;
}

} // namespace

QList<CheckPoint> checkLongDays(const CheckInput &input, const RuleSetting &setting)
{
    const int limit = minutesOf(setting.limits[0]);
    QList<CheckPoint> found;
    for (const WorkingDay &day : input.workingDays) {
        // A day exactly at the limit is not reported: with 10 h (600), 600 minutes passes and 601
        // is reported.
        if (day.workMinutes <= limit || !input.inPeriod(day.date))
            continue;
        found << makeCheckPoint(Rule::LongDay, day.date, day.persNr, 0, day.visitId,
                                texts::longDay(input.personName(day.persNr), app::dateText(day.date),
                                               workedText(day.workMinutes), workedText(limit)));
    }
    return found;
}

QList<CheckPoint> checkShortRests(const CheckInput &input, const RuleSetting &setting)
{
    const int limit = minutesOf(setting.limits[0]);
    QList<CheckPoint> found;
    const WorkingDay *previous = nullptr;
    // Working days come by person and date, so the day before in the list is the person's last working day.
    for (const WorkingDay &day : input.workingDays) {
        // A day without a start is skipped and does not become the previous day, so the rest is
        // measured from the last day that has a start.
        if (day.firstStart == kNoTime)
            continue;
        // The earlier day may lie before the period; only the later day must be inside it, so the
        // first rest of the period is still checked.
        if (previous && previous->persNr == day.persNr && input.inPeriod(day.date)) {
            // Both values are minute counts, so the difference is the rest in minutes. An end at
            // 22:00 and a start at 06:00 the next day give 480, which is reported under an 11 h
            // limit (660).
            const qint64 rest = day.firstStart - previous->lastEnd;
            if (rest < limit)
                found << makeCheckPoint(
                    Rule::ShortRest, day.date, day.persNr, 0, day.visitId,
                    texts::shortRest(input.personName(day.persNr), app::dateText(dateOfMinute(previous->lastEnd)),
                                     clockText(previous->lastEnd), app::dateText(dateOfMinute(day.firstStart)),
                                     clockText(day.firstStart), workedText(int(std::max<qint64>(rest, 0))),
                                     workedText(limit)));
        }
        previous = &day;
    }
    return found;
}

QList<CheckPoint> checkShortPauses(const CheckInput &input, const RuleSetting &setting)
{
    // The work thresholds are in hours and converted to minutes. The two pause lengths are already
    // minutes and are only rounded.
    const int firstWork = minutesOf(setting.limits[0]);
    const int firstPause = qRound(setting.limits[1]);
    const int secondWork = minutesOf(setting.limits[2]);
    const int secondPause = qRound(setting.limits[3]);
    QList<CheckPoint> found;
    for (const WorkingDay &day : input.workingDays) {
        if (!input.inPeriod(day.date))
            continue;
        // The higher step is tested first. With 6 h, 30, 9 h and 45, a 7 h day (420 minutes) needs
        // 30, a 9.5 h day needs 45, and exactly 6 h needs none.
        const int needed = day.workMinutes > secondWork ? secondPause : day.workMinutes > firstWork ? firstPause : 0;
        if (day.pauseMinutes >= needed)
            continue;
        found << makeCheckPoint(Rule::ShortPause, day.date, day.persNr, 0, day.visitId,
                                texts::shortPause(input.personName(day.persNr), app::dateText(day.date),
                                                  workedText(day.workMinutes), day.pauseMinutes, needed));
    }
    return found;
}

QList<CheckPoint> checkMonthlyHours(const CheckInput &input, const RuleSetting &setting)
{
    QList<CheckPoint> found;
    // The running sum belongs to one person and one month. A month of -1 matches no real month and
    // forces a restart.
    int persNr = -1;
    int month = -1;
    int worked = 0;
    bool reported = false;
    std::pair<int, QString> limit;
    for (const WorkingDay &day : input.workingDays) {
        if (!input.inPeriod(day.date))
            continue;
        // A new person reloads the limit and resets the month, so no sum carries over from the
        // previous person.
        if (day.persNr != persNr) {
            persNr = day.persNr;
            limit = monthlyLimit(input, persNr, setting);
            month = -1;
        }
        // People without a limit are skipped before their minutes are added.
        if (limit.first == 0)
            continue;
        // A key that is unique for each calendar month, e.g. March 2024 gives 2024 × 12 + 3 =
        // 24291.
        const int dayMonth = day.date.year() * 12 + day.date.month();
        if (dayMonth != month) {
            month = dayMonth;
            worked = 0;
            reported = false;
        }
        // Only days inside the period are added, so a month cut by the period's start is summed
        // from that start.
        worked += day.workMinutes;
        // One finding per person and month, dated on the first day on which the sum passes the
        // limit.
        if (reported || worked <= limit.first)
            continue;
        reported = true;
        const QString monthText =
            app::monthName(day.date.month()) + QLatin1Char(' ') + QString::number(day.date.year());
        found << makeCheckPoint(Rule::MonthlyHours, day.date, day.persNr, 0, day.visitId,
                                texts::monthlyHours(input.personName(day.persNr), monthText, app::dateText(day.date),
                                                    workedText(worked), workedText(limit.first), limit.second));
    }
    return found;
}

QList<CheckPoint> checkHolidayWork(const CheckInput &input, const RuleSetting &)
{
    QList<CheckPoint> found;
    for (const WorkingDay &day : input.workingDays) {
        // Days without working minutes are never reported, whatever their date.
        if (!input.inPeriod(day.date) || day.workMinutes == 0)
            continue;
        const QString name = input.personName(day.persNr);
        const QString date = app::dateText(day.date);
        // A holiday is tested first, so a holiday that falls on a Sunday gives one finding that
        // names the holiday.
        if (app::isHoliday(day.date))
            found << makeCheckPoint(
                Rule::HolidayWork, day.date, day.persNr, 0, day.visitId,
                texts::holidayWork(name, date, app::holidayName(day.date.year(), day.date.month(), day.date.day()),
                                   workedText(day.workMinutes)));
        else if (day.date.dayOfWeek() == Qt::Sunday)
            found << makeCheckPoint(Rule::HolidayWork, day.date, day.persNr, 0, day.visitId,
                                    texts::sundayWork(name, date, workedText(day.workMinutes)));
    }
    return found;
}

} // namespace tekvora::checks
