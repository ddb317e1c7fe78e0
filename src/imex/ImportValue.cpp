#include "imex/ImportValue.h"

#include "app/Conversions.h"
#include "imex/ImexTexts.h"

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

/// The rounded number, refused when the field cannot hold it: a number stored as another would merge
/// unrelated records.
app::Result<QVariant> integerValue(const QString &text, const db::FieldDef &field, qint64 lowest, qint64 highest)
{
    const double rounded = std::round(numberValue(text));
    if (rounded < double(lowest) || rounded > double(highest))
        return app::failure(texts::valueOutOfRange(app::trimmedText(text), field.name, lowest, highest));
    return QVariant(int(rounded));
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

QDate dateValue(const QString &text)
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

/// Hours and minutes, seconds optional, each with one or two digits ("8:5", "08:05:00").
QTime timeOfText(const QString &text)
{
    for (const QString &format : {QStringLiteral("h:m:s"), QStringLiteral("h:m")}) {
        const QTime time = QTime::fromString(app::trimmedText(text), format);
        if (time.isValid())
            return time;
    }
    return {};
}

/// The part after the first blank, when there is one and it is not the last character; else the whole text.
QString timePartOf(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank >= 0 && blank + 1 < text.size() ? text.mid(blank + 1) : text;
}

QVariant orNull(const auto &value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

/// A date as the date fields read it, then the time after it; no time is midnight.
QVariant dateTimeValue(const QString &text)
{
    const QString trimmed = app::trimmedText(text);
    const QDate date = dateValue(trimmed);
    if (!date.isValid())
        return {};
    if (!trimmed.contains(u' '))
        return QDateTime(date, QTime(0, 0));
    const QTime time = timeOfText(timePartOf(trimmed));
    return time.isValid() ? QVariant(QDateTime(date, time)) : QVariant();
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

app::Result<QVariant> importValue(const QString &text, const db::FieldDef &field)
{
    if (text.isEmpty())
        return QVariant();
    using enum db::FieldType;
    switch (field.type) {
    case String:
        return QVariant(sizedText(text, field.size));
    case Memo:
        return QVariant(text);
    case FormattedMemo: {
        QString memo = text;
        return QVariant(memo.replace(QLatin1String("***"), QLatin1String("\n")));
    }
    case Int16:
        return integerValue(text, field, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case Int32:
        return integerValue(text, field, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case Bool:
        return QVariant(boolValue(text));
    case Float:
    case Money:
        return QVariant(numberValue(text));
    case Date:
        return orNull(dateValue(text));
    case Time:
        return orNull(timeOfText(timePartOf(text)));
    case DateTime:
        return dateTimeValue(text);
    case Graphic:
        return QVariant();
    }
    return QVariant();
}

} // namespace tekvora::imex
