/*
 * Formats field values as display text: dates "dd.MM.yyyy", times "hh:mm", a decimal comma, and
 * "Ja"/"Nein". valueText works on a QVariant. appendValueText reads a StoredRow column and appends
 * directly when the storage class fits the type, and otherwise falls back to valueText on
 * fromStorage's result. Stored date and time text is rearranged by character position in
 * appendStoredDateText. Both paths share that function and floatText, so their output matches.
 */
#include "db/ValueText.h"

#include "db/StorageValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>

namespace tekvora::db {

namespace {

// Every position from `from` up to `from + count` must exist and be a digit; running past the end
// fails. A count of 0 is always true.
bool digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (i >= text.size() || !text[i].isDigit())
            return false;
    return true;
}

bool charAt(QStringView text, qsizetype at, char16_t c)
{
    return at < text.size() && text[at] == c;
}

bool isDateOrTime(FieldType type)
{
    return type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time;
}

/// Appends a date or time field's stored text ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", "hh:mm:ss") in the program's
/// form, read by position: building a QDateTime for it costs a time-zone look-up per value. False, with nothing
/// appended, when the text has another shape.
bool appendStoredDateText(QString &out, QStringView stored, FieldType type)
{
    // Only "hh:mm" at the start is checked, and the seconds or anything after them are dropped:
    // "14:30:15" gives "14:30".
    if (type == FieldType::Time) {
        if (!digitsAt(stored, 0, 2) || !charAt(stored, 2, u':') || !digitsAt(stored, 3, 2))
            return false;
        out += stored.first(5);
        return true;
    }
    if (!digitsAt(stored, 0, 4) || !charAt(stored, 4, u'-') || !digitsAt(stored, 5, 2) || !charAt(stored, 7, u'-')
        || !digitsAt(stored, 8, 2))
        return false;
    // Date-time text of exactly 10 characters is treated as a date alone.
    const bool dateOnly = type == FieldType::Date || stored.size() == 10;
    if (!dateOnly
        && (!charAt(stored, 10, u' ') || !digitsAt(stored, 11, 2) || !charAt(stored, 13, u':')
            || !digitsAt(stored, 14, 2)))
        return false;
    // The day at positions 8–9, the month at 5–6 and the year at 0–3 are written in that order
    // with points between them.
    out += stored.sliced(8, 2);
    out += u'.';
    out += stored.sliced(5, 2);
    out += u'.';
    out += stored.first(4);
    if (dateOnly)
        return true;
    const QStringView time = stored.sliced(11, 5);
    // The time is left out only at exact midnight: "00:00" with no seconds or with ":00".
    // "00:00:30" keeps " 00:00".
    const bool midnight = time == u"00:00" && (stored.size() == 16 || stored.sliced(16) == u":00");
    if (!midnight) {
        out += u' ';
        out += time;
    }
    return true;
}

void appendInteger(QString &out, qint64 value)
{
    // 24 characters hold any qint64, whose longest form is 20 characters with its sign, so
    // to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += QLatin1StringView(digits, end - digits);
}

} // namespace

QString floatText(double value)
{
    // The 'g' format gives up to 15 significant digits and drops trailing zeros. 1e20 becomes
    // "1e+20" and then "1E20"; 1e-7 becomes "1e-07" and then "1E-07". The "e+" replacement must
    // come before the plain 'e' replacement.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    text.replace(QLatin1String("e+"), QLatin1String("E"));
    text.replace(u'e', u'E');
    return text;
}

QString valueText(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return {};
    // Date and time fields often arrive as their stored text, which is reformatted directly. Text
    // of another shape is converted through fromStorage and formatted again.
    if (isDateOrTime(type) && value.typeId() == QMetaType::QString) {
        QString text;
        if (appendStoredDateText(text, value.toString(), type))
            return text;
        return valueText(fromStorage(value, type), type);
    }
    switch (type) {
    case FieldType::Bool:
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case FieldType::Int32:
    case FieldType::Int16:
        return QString::number(value.toLongLong());
    case FieldType::Float:
    case FieldType::Money:
        return floatText(value.toDouble());
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    case FieldType::DateTime: {
        const QDateTime when = value.toDateTime();
        // A date-time at midnight shows the date alone, the same as appendStoredDateText does.
        if (when.time() == QTime(0, 0))
            return when.date().toString(QStringLiteral("dd.MM.yyyy"));
        return when.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    case FieldType::Graphic:
        return {};
    default:
        return value.toString();
    }
}

void appendValueText(QString &out, const StoredRow &row, int column, FieldType type)
{
    const StorageClass stored = row.storageClass(column);
    // A null column appends nothing, which matches valueText's empty result for null.
    if (stored == StorageClass::Null)
        return;
    switch (type) {
    case FieldType::Int32:
    case FieldType::Int16:
        if (stored == StorageClass::Integer) {
            appendInteger(out, row.integer(column));
            return;
        }
        break;
    case FieldType::Float:
    case FieldType::Money:
        if (stored == StorageClass::Real || stored == StorageClass::Integer) {
            // An integer stored in a float or money column is widened to double, so 3 becomes "3".
            out += floatText(stored == StorageClass::Real ? row.real(column) : double(row.integer(column)));
            return;
        }
        break;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
        // Date text of an unexpected shape, or a non-text storage class, falls through to the
        // general path below.
        if (stored == StorageClass::Text && appendStoredDateText(out, row.text(column), type))
            return;
        break;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        if (stored == StorageClass::Text) {
            out += row.text(column);
            return;
        }
        break;
    case FieldType::Bool:
    case FieldType::Graphic:
        break;
    }
    // Bool and Graphic fields, and every storage class that does not fit its type, are formatted
    // through a QVariant here.
    out += valueText(fromStorage(row.value(column), type), type);
}

} // namespace tekvora::db
