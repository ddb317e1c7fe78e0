/*
 * Converts the scanner's positional time-stamp text to a QDateTime, or to zeroDateTime when the
 * time or the date cannot be built, and formats a clock value for display.
 */
#include "scanner/TimeStampText.h"

#include "app/Conversions.h"

namespace tekvora::scanner {

QDateTime zeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime parseTimeStampText(const QString &text)
{
    const auto number = [&](qsizetype from, qsizetype length, bool &ok) {
        return app::trimmedText(text.mid(from, length)).toInt(&ok);
    };
    bool okHour = false, okMinute = false, okSecond = false;
    int hour = number(0, 2, okHour);
    const int minute = number(3, 2, okMinute);
    const int second = number(6, 2, okSecond);
    const QString half = text.mid(9, 2);
    // Example: "12 AM" becomes hour 0, "12 PM" stays 12, and "01 PM" becomes 13.
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("AM") && hour > 11)
        hour -= 12;

    const QStringList dateParts = text.mid(12).split(QLatin1Char('/'));
    const auto part = [&](int index, int fallback) {
        bool ok = false;
        const int value = app::trimmedText(dateParts.value(index)).toInt(&ok);
        return ok ? value : fallback;
    };
    // A date part that is missing or not a number takes its fallback and does not fail. "10:05:07
    // PM" with no date gives 1 January 2000, 22:05:07.
    const QDate date(part(2, 0) + 2000, part(0, 1), part(1, 1));
    const QTime time(hour, minute, second);
    // A non-numeric hour, minute or second, or an impossible value such as month 13 or minute 75,
    // gives zeroDateTime.
    if (!okHour || !okMinute || !okSecond || !date.isValid() || !time.isValid())
        return zeroDateTime();
    return QDateTime(date, time);
}

QString clockDisplayText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy-hh:mm:ss"));
}

} // namespace tekvora::scanner
