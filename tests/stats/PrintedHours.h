#pragma once

#include <QStringList>

namespace tekvora::test {

/// The hours a printed duration (" 1,50 Std", "-1:30 Std") stands for, read as a person reads it.
inline double printedHours(const QString &text, bool hourMinuteFormat)
{
    QString number = QString(text).remove(QStringLiteral("Std")).trimmed();
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative)
        number = number.mid(1).trimmed();
    double hours = 0.0;
    if (hourMinuteFormat) {
        const QStringList parts = number.split(QLatin1Char(':'));
        hours = parts.value(0).toInt() + parts.value(1).toInt() / 60.0;
    } else {
        hours = number.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    return negative ? -hours : hours;
}

/// The printed durations summed as a reader of the paper adds them up.
inline double printedHours(const QStringList &texts, bool hourMinuteFormat)
{
    double sum = 0.0;
    for (const QString &text : texts)
        sum += printedHours(text, hourMinuteFormat);
    return sum;
}

} // namespace tekvora::test
