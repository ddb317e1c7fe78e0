/*
 * Converts text typed into a field into a QVariant of the field's kind, or into a German failure
 * text. Whole numbers are range-checked by field width. Decimals accept a comma. Dates and
 * date-times use fixed "dd.MM.yyyy" formats. Logical fields look at the first letter. Text fields
 * keep the input untrimmed but are checked against the field size.
 */
#include "db/ValueInput.h"

#include "app/AppTexts.h"
#include "db/DbTexts.h"

#include <QDate>
#include <QDateTime>

#include <climits>

namespace tekvora::db {

namespace {

app::Result<QVariant> wholeNumber(const QString &trimmed, const QString &text, FieldType type)
{
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    // Int16 allows -32768 to 32767 and Int32 allows the int range. Parsing to 64 bits first lets
    // "40000" parse and then fail the range check for an Int16 field.
    const qlonglong lowest = type == FieldType::Int16 ? -32768 : INT_MIN;
    const qlonglong highest = type == FieldType::Int16 ? 32767 : INT_MAX;
    if (!ok || number < lowest || number > highest)
        return app::failure(texts::notANumber.arg(text));
    return QVariant(number);
}

} // namespace

app::Result<QVariant> valueFromInput(const QString &text, const FieldDef &field)
{
    const QString trimmed = text.trimmed();
    // Blank or whitespace-only input gives a null value for every type but String. A String field
    // keeps the text, spaces included.
    if (trimmed.isEmpty() && field.type != FieldType::String)
        return QVariant();
    switch (field.type) {
    case FieldType::Int16:
    case FieldType::Int32:
        return wholeNumber(trimmed, text, field.type);
    case FieldType::Float:
    case FieldType::Money: {
        bool ok = false;
        // Every comma becomes a point before parsing, so "3,5" gives 3.5. "1.234,5" becomes
        // "1.234.5", which does not parse and is refused.
        const double number = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return app::failure(texts::notANumber.arg(text));
        return QVariant(number);
    }
    case FieldType::Date: {
        const QDate date = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            return app::failure(texts::notADate.arg(text));
        return QVariant(date);
    }
    case FieldType::DateTime: {
        // The formats are tried in order. A date alone gives a date-time at midnight.
        for (const char *format : {"dd.MM.yyyy hh:mm", "dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy"}) {
            const QDateTime when = QDateTime::fromString(trimmed, QLatin1String(format));
            if (when.isValid())
                return QVariant(when);
        }
        return app::failure(texts::notADateTime.arg(text));
    }
    case FieldType::Bool:
        // Any text starting with J or j is true; everything else is false, including text that is
        // not "Nein".
        return QVariant(trimmed.startsWith(QLatin1Char('J'), Qt::CaseInsensitive));
    case FieldType::String:
        // The size check uses the untrimmed text. A size of 0 or less means no limit.
        if (field.size > 0 && text.size() > field.size)
            return app::failure(texts::textTooLong.arg(field.name).arg(field.size));
        return QVariant(text);
    default:
        return QVariant(text);
    }
}

app::Result<QVariant> countFromInput(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Zero is accepted; negative numbers and non-numbers are refused.
    if (!ok || number < 0)
        return app::failure(app::texts::enterWholeNumber);
    return QVariant(number);
}

} // namespace tekvora::db
