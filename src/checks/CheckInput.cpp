/*
 * Turns dates and times into one running minute count, and groups each person's sorted time
 * intervals into working days so that a shift crossing midnight stays on the day it began.
 * computeWorkingDays walks the person records in order and keeps one DayBuilder per working day.
 * It stamps each interval record with that day's date, and servedDays later reads the stamp to
 * decide which date a site was served on. personName picks the name to show from the master data,
 * the posted name or a fallback.
 */
#include "checks/CheckInput.h"

#include "app/Durations.h"
#include "checks/ChecksTexts.h"

#include <algorithm>
#include <optional>

namespace tekvora::checks {

Minute minuteOf(const QDate &date, int hour, int minute)
{
    // A day has 1440 minutes, so any date and time map to one increasing number. For example,
    // 14:30 adds 14*60+30 = 870 to the day's base.
    return date.toJulianDay() * 1440 + hour * 60 + minute;
}

QDate dateOfMinute(Minute minute)
{
    return QDate::fromJulianDay(minute / 1440);
}

QString clockText(Minute minute)
{
    // The remainder is the minute within the day; for example, 870 gives hours 870/60 = 14 and
    // minutes 30, shown as "14:30".
    const int ofDay = int(minute % 1440);
    return QStringLiteral("%1:%2").arg(ofDay / 60, 2, 10, QLatin1Char('0')).arg(ofDay % 60, 2, 10, QLatin1Char('0'));
}

QString hoursText(double hours)
{
    return app::hoursDisplayText(hours, true).trimmed();
}

QString CheckInput::personName(int persNr, const QString &posted) const
{
    // The master-data name is used only when it is not empty; otherwise the trimmed posted name is
    // used.
    const auto known = staff.constFind(persNr);
    if (known != staff.constEnd() && !known->name.isEmpty())
        return known->name;
    if (!posted.trimmed().isEmpty())
        return posted.trimmed();
    return texts::staffFallbackName(persNr);
}

namespace {

/// Builds one working day from a person's intervals in the order of their start.
class DayBuilder
{
public:
    DayBuilder(int persNr, const QDate &date, qint64 visitId)
    {
        m_day.persNr = persNr;
        m_day.date = date;
        m_day.visitId = visitId;
    }

    const WorkingDay &day() const { return m_day; }
    Minute lastEnd() const { return m_end; }

    // Handles three cases. The first interval opens the block. A start after the block's end
    // closes the block, adds its length to the work time and counts the gap as a pause only from
    // 15 minutes up. A start at or before the end only extends the block. For example, 08:00–10:00
    // then 10:10–12:00 gives 120 work minutes and no pause, because the gap is 10.
    void add(const PersonRecord &record)
    {
        if (m_end == kNoTime) {
            m_day.firstStart = record.start;
        } else if (record.start > m_end) {
            m_day.workMinutes += int(m_end - m_start);
            const int gap = int(record.start - m_end);
            if (gap >= kPauseMinimumMinutes)
                m_day.pauseMinutes += gap;
        } else {
            m_end = std::max(m_end, record.end);
            return;
        }
        m_start = record.start;
        m_end = record.end;
    }

    WorkingDay finish()
    {
        // The last open block is added here; computeWorkingDays always calls add right after
        // creating a builder, so the block is set.
        m_day.workMinutes += int(m_end - m_start);
        m_day.lastEnd = m_end;
        return m_day;
    }

private:
    WorkingDay m_day;
    Minute m_start = kNoTime;
    Minute m_end = kNoTime;
};

/// Whether a record of the next tour date still belongs to the day: it goes on without a pause, or the day
/// already ran past midnight and the gap is too short to be a rest.
bool continuesDay(const DayBuilder &builder, const PersonRecord &record, int restMinutes)
{
    // Only a record of the very next tour date can carry the day on.
    if (record.tourDate != builder.day().date.addDays(1))
        return false;
    const Minute gap = record.start - builder.lastEnd();
    // Suppose the day ended at 01:00 after its date and a record follows at 06:00. The gap is 300
    // minutes, below an 11-hour rest of 660, so the day goes on. If the day instead ended at 22:00
    // on its own date, a 480-minute gap starts a new day.
    return gap < kPauseMinimumMinutes || (dateOfMinute(builder.lastEnd()) > builder.day().date && gap < restMinutes);
}

} // namespace

stats::StatsPeriod CheckInput::missableDays() const
{
    // With nothing posted, the result is an empty period whose end lies one day before its start.
    if (!firstPosting.isValid())
        return {period.start, period.start.addDays(-1)};
    // The later of period start and first posting, up to the earlier of period end and yesterday;
    // this may come out empty.
    return {std::max(period.start, firstPosting), std::min(period.end, today.addDays(-1))};
}

QHash<int, QSet<QDate>> servedDays(const CheckInput &input)
{
    QHash<int, QSet<QDate>> served;
    QSet<qint64> visitsWithStaff;
    for (const PersonRecord &record : input.persons) {
        // Interval records count on their working day; the others, with an invalid stamp, count on
        // their tour date.
        served[record.objNr].insert(record.workDate.isValid() ? record.workDate : record.tourDate);
        visitsWithStaff.insert(record.visitId);
    }
    // Visits that have staff records are already counted through those records.
    for (const VisitRecord &visit : input.visits)
        if (!visitsWithStaff.contains(visit.id))
            served[visit.objNr].insert(visit.tourDate);
    return served;
}

void computeWorkingDays(CheckInput &input, int restMinutes)
{
    input.workingDays.clear();
    std::optional<DayBuilder> builder;
    for (PersonRecord &record : input.persons) {
        // Clears any stamp from an earlier run, so non-interval records stay invalid.
        record.workDate = QDate();
        if (!record.isInterval())
            continue;
        // A new day starts when the person changes, or when the tour date differs and does not
        // continue the current day; a record with the same tour date always joins it.
        if (!builder || builder->day().persNr != record.persNr
            || (record.tourDate != builder->day().date && !continuesDay(*builder, record, restMinutes))) {
            if (builder)
                input.workingDays.append(builder->finish());
            builder.emplace(record.persNr, record.tourDate, record.visitId);
        }
        builder->add(record);
        record.workDate = builder->day().date;
    }
    if (builder)
        input.workingDays.append(builder->finish());
}

} // namespace tekvora::checks
