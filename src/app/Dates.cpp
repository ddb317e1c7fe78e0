/*
 * Formats dates and times as German texts and as quoted SQL literals, and reads "d.m.yyyy" texts
 * back with strict digit checks. It also gives file-name stamps, German month and weekday names,
 * and month and year bounds. Parsing splits at the dots and at the first blank, and it leaves it
 * to QDate and QTime to reject impossible values. Names come from the shared German locale.
 */
#include "app/Dates.h"

#include "app/Conversions.h"
#include "app/PackedDate.h"

namespace tekvora::app {

namespace {

// The day and month are zero-padded, and the year is given in full.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

/// A strict unsigned decimal (blanks and control characters around allowed); -1 when not one.
int decimalPart(const QString &text)
{
    const QString trimmed = trimmedText(text);
    // With nine digits at most, the largest value is 999999999, which still fits in an int.
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return -1;
    for (const QChar c : trimmed)
        if (!c.isDigit() || c.unicode() > u'9')
            return -1;
    return trimmed.toInt();
}

} // namespace

QString dateText(const QDate &date)
{
    return packedDateText(packDate(date));
}

QString dateTimeText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
}

QString sqlDateLiteral(const QDate &date)
{
    // Quoted in single quotes, in the same day.month.year form that textToDate reads.
    return QLatin1Char('\'') + date.toString(kDateFormat) + QLatin1Char('\'');
}

QString sqlDateTimeLiteral(const QDateTime &dateTime)
{
    return QLatin1Char('\'') + dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QLatin1Char('\'');
}

QString stamp(const QDateTime &dateTime, bool withTime)
{
    const QDate date = dateTime.date();
    // Year, then zero-padded month and day joined by "-". With withTime, "_hh-mm-ss" follows, so
    // the stamp holds no ":" or blank.
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(date.year())
                       .arg(date.month(), 2, 10, QLatin1Char('0'))
                       .arg(date.day(), 2, 10, QLatin1Char('0'));
    if (withTime)
        text += dateTime.time().toString(QStringLiteral("_hh-mm-ss"));
    return text;
}

QString todayText()
{
    return dateText(QDate::currentDate());
}

QString timeNowText()
{
    return timeText(QTime::currentTime());
}

QString timeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString shortTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

QDate textToDate(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('.'), first + 1);
    // Two dots are needed. Everything after the second dot is the year, so a third dot makes the
    // year part fail.
    if (second < 0)
        return {};
    const int day = decimalPart(text.left(first));
    const int month = decimalPart(text.mid(first + 1, second - first - 1));
    const int year = decimalPart(text.mid(second + 1));
    // decimalPart's -1 fails these checks. A year below 1000 is refused, so two-digit years are
    // not read. A month or day that is too large makes the QDate constructor give an invalid date.
    if (year < 1000 || month < 1 || day < 1)
        return {};
    return QDate(year, month, day);
}

QDateTime textToDateTime(const QString &text)
{
    const QString trimmed = trimmedText(text);
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    // Only the first blank separates the date from the time. A date on its own means midnight.
    const QDate date = textToDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date.isValid())
        return {};
    if (blank < 0)
        return QDateTime(date, QTime(0, 0));
    const QString timePart = trimmedText(trimmed.mid(blank + 1));
    // Seconds are optional: hours, minutes and seconds are tried first, then hours and minutes
    // alone.
    QTime time = QTime::fromString(timePart, QStringLiteral("h:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("h:mm"));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

int daysInMonth(int year, int month)
{
    // QDate has no year 0, so it and out-of-range months give 0 days.
    if (year == 0 || month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

QString weekdayLetters(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return QStringLiteral("??");
    // Qt counts Monday as 1. The first two letters of the German short name are used.
    return germanLocale().dayName(weekday, QLocale::ShortFormat).left(2);
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    // The standalone form is the name as it appears on its own, not inside a date.
    return germanLocale().standaloneMonthName(month, QLocale::LongFormat);
}

QString shortMonthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return germanLocale().standaloneMonthName(month, QLocale::ShortFormat);
}

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate lastOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QDate firstOfYear(const QDate &date)
{
    return QDate(date.year(), 1, 1);
}

QDate lastOfYear(const QDate &date)
{
    return QDate(date.year(), 12, 31);
}

bool dateInSpan(const QDate &date, const QDate &from, const QDate &to)
{
    // When any of the three dates is invalid, the date counts as inside the span, so an open bound
    // filters nothing out.
    if (!date.isValid() || !from.isValid() || !to.isValid())
        return true;
    return from <= date && date <= to;
}

} // namespace tekvora::app
