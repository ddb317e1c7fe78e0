/*
 * Packs a QDate into one 32-bit value, with the day in the top byte, the month in the next byte
 * and the year in the low 16 bits, and unpacks, formats and advances such values. A packed value
 * with day 0 stands for no date.
 */
#include "app/PackedDate.h"

namespace tekvora::app {

namespace {

constexpr int kFirstPackedYear = 1899;

int dayOf(PackedDate packed)
{
    return static_cast<int>(packed >> 24);
}
int monthOf(PackedDate packed)
{
    return static_cast<int>((packed >> 16) & 0xFF);
}
int yearOf(PackedDate packed)
{
    return static_cast<int>(packed & 0xFFFF);
}

PackedDate pack(int year, int month, int day)
{
    // For example, 15 March 2024 packs as (15 << 24) | (3 << 16) | 2024, which is 0x0F0307E8. A
    // year above 0xFFFF would spill into the month byte, and packDate's bound keeps that from
    // happening.
    return (static_cast<quint32>(day) << 24) | (static_cast<quint32>(month) << 16) | static_cast<quint32>(year);
}

} // namespace

PackedDate packDate(const QDate &date)
{
    // Years outside 1899..65535 have no packed form. They yield 0, which unpackDate turns back
    // into an invalid QDate because year 0 is below 1899.
    if (!date.isValid() || date.year() < kFirstPackedYear || date.year() > 0xFFFF)
        return 0;
    return pack(date.year(), date.month(), date.day());
}

QDate unpackDate(PackedDate packed)
{
    const int day = dayOf(packed);
    const int month = monthOf(packed);
    const int year = yearOf(packed);
    if (year < kFirstPackedYear || day < 1 || month < 1 || month > 12)
        return {};
    return QDate(year, month, day); // invalid when the day is beyond the month's length
}

QString packedDateText(PackedDate packed)
{
    // A zero day is the empty date, so it gets the blank mask with only the dots in place.
    if (dayOf(packed) == 0)
        return QStringLiteral("  .  .    ");
    return QStringLiteral("%1.%2.%3")
        .arg(dayOf(packed), 2, 10, QLatin1Char('0'))
        .arg(monthOf(packed), 2, 10, QLatin1Char('0'))
        .arg(yearOf(packed), 4, 10, QLatin1Char('0'));
}

PackedDate nextMonth(PackedDate packed)
{
    if (dayOf(packed) == 0)
        return packed;
    int month = monthOf(packed) + 1;
    int year = yearOf(packed);
    if (month > 12) {
        month = 1;
        ++year;
    }
    // The day is clamped to the new month's length. For example, 31 January 2023 becomes 28
    // February 2023, and a December date rolls over to January of the next year.
    const int length = QDate(year, month, 1).daysInMonth();
    return pack(year, month, qMin(dayOf(packed), length));
}

} // namespace tekvora::app
