/*
 * Converts values between Qt types and the shapes the store keeps them in: dates, date-times and
 * times as fixed-format text, and booleans as 0 or 1. The toStorage overloads prepare values for
 * binding; the typed one also reads strings through parseStoredDateTime. fromStorage turns stored
 * values back into the field's Qt type. Dates and date-times are written by storageText with
 * snprintf; times use kTimeFormat.
 */
#include "db/StorageValue.h"

#include <cstdio>

namespace tekvora::db {

namespace {

// Used for reading stored text back and for time text; writing dates and date-times goes through
// storageText in the same shapes.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Tries seconds, then minutes only, then ISO (such as "2024-03-05T14:00:00"), and finally the
// first ten characters as a date at the start of the day: "2024-03-05 x" gives 2024-03-05 00:00.
// If none fits, the result is invalid.
QDateTime parseStoredDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime when = QDateTime::fromString(trimmed, kDateTimeFormat);
    if (!when.isValid())
        when = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd hh:mm"));
    if (!when.isValid())
        when = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!when.isValid()) {
        const QDate date = QDate::fromString(trimmed.left(10), kDateFormat);
        if (date.isValid())
            when = date.startOfDay();
    }
    return when;
}

/// Written by hand: the calendar-aware toString() costs more than the insert that stores the text.
QString storageText(const QDate &date, const QTime *time)
{
    // An invalid date gives empty text rather than zeros.
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    char text[32];
    // Zero-padded fields: 2024-3-5 at 8:05:09 gives "2024-03-05 08:05:09", and with no time only
    // "2024-03-05".
    const int length = time ? std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                                            time->hour(), time->minute(), time->second())
                            : std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return QString::fromLatin1(text, length);
}

} // namespace

QString dateToStorage(const QDate &date)
{
    return storageText(date, nullptr);
}

QString dateTimeToStorage(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    const QTime time = when.time();
    // The date and clock time are written as the QDateTime holds them; no time-zone conversion is
    // made.
    return storageText(when.date(), &time);
}

QString dateTimeToStorage(const QDate &date, const QTime &time)
{
    // An invalid time counts as midnight: (2024-03-05, QTime()) gives "2024-03-05 00:00:00".
    const QTime ofDay = time.isValid() ? time : QTime(0, 0);
    return storageText(date, &ofDay);
}

QString timeToStorage(const QTime &time)
{
    return time.isValid() ? time.toString(kTimeFormat) : QString();
}

QVariant toStorage(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Chosen by the value's own type. An invalid date, date-time or time becomes null instead of
    // empty text; numbers and strings pass through unchanged.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(dateToStorage(value.toDate())) : QVariant();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(dateTimeToStorage(value.toDateTime())) : QVariant();
    case QMetaType::QTime:
        return value.toTime().isValid() ? QVariant(timeToStorage(value.toTime())) : QVariant();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QVariant toStorage(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Date: {
        // A string such as "2024-03-05 14:00" is read with parseStoredDateTime and keeps only its
        // date, giving "2024-03-05".
        const QDate date = value.typeId() == QMetaType::QString
                               ? parseStoredDateTime(value.toString()).date()
                               : (value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate());
        return date.isValid() ? QVariant(dateToStorage(date)) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime when = value.typeId() == QMetaType::QString ? parseStoredDateTime(value.toString())
                               : value.typeId() == QMetaType::QDate ? value.toDate().startOfDay()
                                                                    : value.toDateTime();
        // Unreadable input gives null rather than the raw value.
        return when.isValid() ? QVariant(dateTimeToStorage(when)) : QVariant();
    }
    case FieldType::Time: {
        const QTime time =
            value.typeId() == QMetaType::QString ? QTime::fromString(value.toString(), kTimeFormat) : value.toTime();
        return time.isValid() ? QVariant(timeToStorage(time)) : QVariant();
    }
    case FieldType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return toStorage(value);
    }
}

QVariant fromStorage(const QVariant &stored, FieldType type)
{
    if (stored.isNull())
        return {};
    switch (type) {
    case FieldType::Int32:
    case FieldType::Int16: {
        // A sum or product of a result column may exceed 32 bits: it keeps all its digits instead of wrapping.
        const qint64 whole = stored.toLongLong();
        // Stays an int when it fits 32 bits: 42 comes back as int, 3000000000 as qint64.
        return whole == qint64(int(whole)) ? QVariant(int(whole)) : QVariant(whole);
    }
    case FieldType::Float:
    case FieldType::Money:
        return stored.toDouble();
    case FieldType::Bool:
        return stored.toBool();
    case FieldType::Date: {
        const QDate date = parseStoredDateTime(stored.toString()).date();
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime when = parseStoredDateTime(stored.toString());
        return when.isValid() ? QVariant(when) : QVariant();
    }
    case FieldType::Time: {
        QTime time = QTime::fromString(stored.toString(), kTimeFormat);
        if (!time.isValid())
            time = QTime::fromString(stored.toString(), QStringLiteral("hh:mm"));
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        return stored.toString();
    case FieldType::Graphic:
        return stored.toByteArray();
    }
    // Reached by field types that the switch does not list; the stored value is returned as it
    // came.
    return stored;
}

} // namespace tekvora::db
