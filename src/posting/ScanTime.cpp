/*
 * Converts between Qt dates and times and ScanMinute, a signed count of minutes from 30 December
 * 1899 at 00:00. An invalid input converts to 0, and 0 converts back to an empty date or
 * date-time. Day and time of day come from floor division, so negative minutes give earlier dates
 * with a time of day in 0..1439.
 */
#include "posting/ScanTime.h"

namespace tekvora::posting {

namespace {

constexpr qint64 kMinutesPerDay = 1440;

qint64 zeroJulianDay()
{
    static const qint64 kDay = QDate(1899, 12, 30).toJulianDay();
    return kDay;
}

qint64 minuteOfDay(ScanMinute minute)
{
    // The second modulo moves negatives into range: -1 gives (-1 + 1440) % 1440 = 1439.
    return ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
}

qint64 floorDay(ScanMinute minute)
{
    // floorDay(-1) = (-1 - 1439) / 1440 = -1, where plain division would give 0.
    return (minute - minuteOfDay(minute)) / kMinutesPerDay;
}

} // namespace

ScanMinute toScanMinute(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const QTime time = dateTime.time();
    return toScanMinute(dateTime.date(), time.hour(), time.minute());
}

ScanMinute toScanMinute(const QDate &date, int hour, int minute)
{
    if (!date.isValid())
        return 0;
    return (date.toJulianDay() - zeroJulianDay()) * kMinutesPerDay + hour * 60 + minute;
}

ScanMinute startOfScanDay(ScanMinute minute)
{
    return minute == 0 ? 0 : floorDay(minute) * kMinutesPerDay;
}

QTime timeOfScanMinute(ScanMinute minute)
{
    const qint64 ofDay = minuteOfDay(minute);
    return QTime(int(ofDay / 60), int(ofDay % 60));
}

QString scanTimeText(ScanMinute minute)
{
    const qint64 ofDay = minuteOfDay(minute);
    // For 605 minutes the digits are 605/600=1, 605/60%10=0, 605%60/10=0 and 5, giving "10:05".
    const char16_t text[] = {char16_t(u'0' + ofDay / 600), char16_t(u'0' + ofDay / 60 % 10), u':',
                             char16_t(u'0' + ofDay % 60 / 10), char16_t(u'0' + ofDay % 60 % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 5);
}

QDateTime fromScanMinute(ScanMinute minute)
{
    if (minute == 0)
        return {};
    return QDateTime(dateOfScanMinute(minute), timeOfScanMinute(minute));
}

QDate dateOfScanMinute(ScanMinute minute)
{
    if (minute == 0)
        return {};
    return QDate::fromJulianDay(zeroJulianDay() + floorDay(minute));
}

double durationHours(ScanMinute start, ScanMinute end)
{
    // Dates are ignored, and an end before the start crosses midnight. For 22:00 to 02:00 the
    // difference is 120 - 1320 = -1200, plus 1440 gives 240 minutes, or 4.0 hours.
    qint64 minutes = minuteOfDay(end) - minuteOfDay(start);
    if (minutes < 0)
        minutes += kMinutesPerDay;
    return double(minutes) / 60.0;
}

} // namespace tekvora::posting
