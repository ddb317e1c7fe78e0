/*
 * Holds the period selector's state: start, end, the calendar anchor (the day before the shown
 * month's first day) and the first year of the year grid. Press gestures replace the range, and
 * drag gestures move its end; in the year grid a drag also moves the start when it goes before it.
 * Every change of the start's month goes through setStart, so the anchor stays in step.
 * pressCalendarCell sets m_start directly, but only to a usable date, which lies in the shown
 * month already. Cell texts and CalendarDay values are worked out from these fields on each call.
 */
#include "stats/PeriodSelection.h"

#include "app/Dates.h"
#include "app/Holidays.h"

namespace tekvora::stats {

namespace {

// A running month count, so comparisons work across years: March 2009 gives 2009 * 12 + 3 = 24111
// and February 2010 gives 24122.
int monthIndex(const QDate &date)
{
    return date.year() * 12 + date.month();
}

// Row 0 and column 0 are headers; rows 1 to 6 and columns 1 to 7 hold days.
bool isDayCell(int row, int column)
{
    return row >= 1 && row < PeriodSelection::kCalendarRows && column >= 1
           && column < PeriodSelection::kCalendarColumns;
}

} // namespace

void PeriodSelection::setUp(const QDate &reference, int yearOffset)
{
    // The first data row shows this year: reference 2009 with yearOffset -3 gives 2007.
    m_firstYear = reference.year() + yearOffset + 1;
    setStart(app::firstOfMonth(reference));
    m_end = app::lastOfMonth(reference);
}

void PeriodSelection::setRange(const QDate &start, const QDate &end)
{
    setStart(start);
    m_end = end;
}

void PeriodSelection::setStart(const QDate &start)
{
    m_start = start;
    // The calendar always shows the start's month: its weekday offset, month label and usable
    // days all follow the start, so a calendar left on another month would show wrong weekdays.
    m_anchor = app::firstOfMonth(start).addDays(-1);
}

QDate PeriodSelection::yearCellMonth(int row, int column) const
{
    // Header cells and cells beyond the grid give an invalid date, which the marking and the
    // gestures treat as no month.
    if (row < 1 || row >= kYearRows || column < 1 || column >= kYearColumns)
        return {};
    return QDate(m_firstYear + row - 1, column, 1);
}

QString PeriodSelection::yearCellText(int row, int column) const
{
    if (row == 0 && column == 0)
        return QStringLiteral("Jahr");
    if (row == 0 && column < kYearColumns)
        return app::shortMonthName(column);
    if (column == 0 && row < kYearRows)
        return QString::number(m_firstYear + row - 1);
    // Only month cells inside the range show an asterisk.
    return isMonthMarked(row, column) ? QStringLiteral("*") : QString();
}

bool PeriodSelection::isMonthMarked(int row, int column) const
{
    const QDate month = yearCellMonth(row, column);
    // Whole months are compared, so a range 15.03. to 02.05. marks March, April and May.
    return month.isValid() && monthIndex(m_start) <= monthIndex(month) && monthIndex(month) <= monthIndex(m_end);
}

void PeriodSelection::pressYearCell(int row, int column)
{
    if (row < 1 || row >= kYearRows)
        return;
    // The year column selects the whole year.
    if (column == 0) {
        const int year = m_firstYear + row - 1;
        setRange(QDate(year, 1, 1), QDate(year, 12, 31));
        return;
    }
    const QDate month = yearCellMonth(row, column);
    if (month.isValid())
        setRange(month, app::lastOfMonth(month));
}

void PeriodSelection::dragYearCell(int row, int column)
{
    const QDate month = yearCellMonth(row, column);
    if (!month.isValid())
        return;
    // A month before the start becomes the start. In every case the end becomes the dragged
    // month's last day, so after a drag before the start the range is that one month.
    if (month < m_start)
        setStart(month);
    m_end = app::lastOfMonth(month);
}

QDate PeriodSelection::calendarDate(int row, int column) const
{
    if (!isDayCell(row, column))
        return {};
    // Qt counts Monday as 1. The offset puts the first of the month under its weekday: in March
    // 2009 (1 March is a Sunday, 7), row 1 column 7 gives 28.02 + 0 + 7 - 7 + 1 = 01.03, and
    // column 1 gives 23.02.
    const int firstWeekday = app::firstOfMonth(m_start).dayOfWeek();
    return m_anchor.addDays(7 * (row - 1) + column - firstWeekday + 1);
}

int PeriodSelection::weekNumber(int row) const
{
    return calendarDate(row, 1).weekNumber();
}

QString PeriodSelection::calendarCellText(int row, int column) const
{
    if (row == 0 && column == 0)
        return QStringLiteral("KW");
    if (row == 0 && column < kCalendarColumns)
        return app::weekdayLetters(column);
    if (column == 0 && row < kCalendarRows)
        return QString::number(weekNumber(row));
    const QDate date = calendarDate(row, column);
    return date.isValid() ? date.toString(QStringLiteral("dd")) : QString();
}

CalendarDay PeriodSelection::calendarDay(int row, int column) const
{
    const QDate date = calendarDate(row, column);
    // inShownMonth compares with the start's month because the calendar always shows that month.
    return CalendarDay{date,
                       calendarCellText(row, column),
                       date.isValid() && date.year() == m_start.year() && date.month() == m_start.month(),
                       date.isValid() && m_start <= date && date <= m_end,
                       date.dayOfWeek() >= 6,
                       app::isHoliday(date)};
}

bool PeriodSelection::isUsable(const QDate &date) const
{
    // Only days of the shown month count, so the grey days of neighbouring months ignore the
    // gestures and the shown month never changes here.
    return date.isValid() && date >= m_anchor && date.year() == m_start.year() && date.month() == m_start.month();
}

void PeriodSelection::pressCalendarCell(int row, int column)
{
    // A week is picked only when its Monday lies in the shown month. In March 2009, row 1's Monday
    // is 23.02, so that row cannot be picked.
    if (column == 0) {
        const QDate monday = calendarDate(row, 1);
        if (isUsable(monday)) {
            m_start = monday;
            // The week may run into the next month: Monday 30.03.2009 gives the end 05.04.2009.
            m_end = monday.addDays(6);
        }
        return;
    }
    const QDate date = calendarDate(row, column);
    if (isUsable(date)) {
        m_start = date;
        m_end = date;
    }
}

void PeriodSelection::dragCalendarCell(int row, int column)
{
    const QDate date = calendarDate(row, column);
    // The end may land before the start; the range is not reordered.
    if (isUsable(date))
        m_end = date;
}

QString PeriodSelection::rangeText() const
{
    return app::dateText(m_start) + QStringLiteral(" - ") + app::dateText(m_end);
}

QString PeriodSelection::monthText() const
{
    // The year is padded to four digits, so the year 987 shows as "0987".
    return app::monthName(m_start.month()) + QLatin1Char(' ')
           + QString::number(m_start.year()).rightJustified(4, QLatin1Char('0'));
}

} // namespace tekvora::stats
