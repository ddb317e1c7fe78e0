#include "imex/ImportValue.h"

#include "app/Conversions.h"
#include "app/Dates.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace tekvora::imex {

namespace {

/// Thousands separators dropped, the decimal comma read as point; 0 when no number is left.
double numberValue(const QString &text)
{
    QString plain = app::trimmedText(text);
    plain.remove(u'.');
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QVariant integerValue(const QString &text, qint64 lowest, qint64 highest)
{
    const double rounded = std::round(numberValue(text));
    if (rounded < double(lowest) || rounded > double(highest))
        return 0;
    return int(rounded);
}

int fullYear(int year)
{
    if (year < 30)
        return 2000 + year;
    if (year < 100)
        return 1900 + year;
    if (year < 1899)
        return 1899;
    return year;
}

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QVariant dateValue(const QString &text)
{
    const QString datePart = text.section(u' ', 0, 0);
    QString day;
    QString month;
    QString year;
    if (datePart.contains(u'.')) {
        const QStringList parts = datePart.split(u'.');
        if (parts.size() != 3)
            return {};
        day = parts[0], month = parts[1], year = parts[2];
    } else {
        day = datePart.left(2), month = datePart.mid(2, 2), year = datePart.mid(4);
    }
    if (!allDigits(day) || !allDigits(month) || !allDigits(year) || year.size() > 4)
        return {};
    const QDate date(fullYear(year.toInt()), month.toInt(), day.toInt());
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return {};
    return date;
}

QVariant timeValue(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    const QString timePart = blank >= 0 && blank + 1 < text.size() ? text.mid(blank + 1) : text;
    for (const QString &format : {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm")}) {
        const QTime time = QTime::fromString(app::trimmedText(timePart), format);
        if (time.isValid())
            return time;
    }
    return {};
}

QVariant dateTimeValue(const QString &text)
{
    const QDateTime when = app::textToDateTime(text);
    return when.isValid() ? QVariant(when) : QVariant();
}

bool boolValue(const QString &text)
{
    const QChar first = text.front().toUpper();
    return first != u'0' && first != u'F' && first != u'N';
}

QString sizedText(const QString &text, int size)
{
    return size > 0 ? text.left(size) : text;
}

} // namespace

QVariant importValue(const QString &text, const db::FieldDef &field)
{
    if (text.isEmpty())
        return {};
    using enum db::FieldType;
    switch (field.type) {
    case String:
        return sizedText(text, field.size);
    case Memo:
        return text;
    case FormattedMemo: {
        QString memo = text;
        return memo.replace(QLatin1String("***"), QLatin1String("\n"));
    }
    case Int16:
        return integerValue(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case Int32:
        return integerValue(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case Bool:
        return boolValue(text);
    case Float:
    case Money:
        return numberValue(text);
    case Date:
        return dateValue(text);
    case Time:
        return timeValue(text);
    case DateTime:
        return dateTimeValue(text);
    case Graphic:
        return {};
    }
    return {};
}

} // namespace tekvora::imex
