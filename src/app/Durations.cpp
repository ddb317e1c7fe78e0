/*
 * Converts durations between fractional hours, whole minutes and the texts users see and type.
 * Minutes are the common unit: the display functions round hours to minutes through
 * hoursToMinutes, and textToMinutes and textToHours go the other way. Typed input goes through
 * parseHoursInput, which is stricter about the minute part than textToMinutes, and hoursFromInput
 * adds the refusal of negative values. The functions share no state.
 */
#include "app/Durations.h"

#include "app/AppTexts.h"
#include "app/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tekvora::app {

namespace {

const QString kHoursSuffix = QStringLiteral(" Std");
constexpr int kMaxDurationWidth = 17; // hours, ":" and two minute digits stay within 20 characters

} // namespace

int hoursToMinutes(double hours)
{
    const double minutes = std::nearbyint(hours * 60.0); // default rounding: halves to even
    if (!std::isfinite(minutes))
        return 0;
    // Out-of-range values are clamped before the cast, because converting a double outside int's
    // range to int is undefined; NaN and infinity give 0 instead. Example: 1.5 hours is 90
    // minutes, and 0.025 hours is 1.5 minutes, which rounds to 2.
    return static_cast<int>(
        std::clamp(minutes, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

double minutesToHours(int minutes)
{
    return minutes / 60.0;
}

QString durationText(int width, double hours)
{
    const qint64 minutes = hoursToMinutes(hours);
    // Division and remainder truncate toward zero, so -90 minutes gives -1 and -30; abs turns them
    // into 1 and 30, and the sign is added only after formatting.
    const qint64 wholeHours = std::abs(minutes / 60);
    const qint64 restMinutes = std::abs(minutes % 60);
    QString text = intText(wholeHours, qMin(width, kMaxDurationWidth)) + QLatin1Char(':') + intZeros(restMinutes, 2);
    if (minutes < 0) {
        if (text.front() == QLatin1Char(' ') || text.front() == QLatin1Char('0'))
            text.front() = QLatin1Char('-');
        else
            text.prepend(QLatin1Char('-'));
    }
    return text;
}

int textToMinutes(const QString &text)
{
    QString rest = trimmedText(text);
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        rest = rest.mid(1);
    // A colon is looked for first, then a comma, so "1:30" and "1,30" both read as 90 minutes.
    qsizetype separator = rest.indexOf(QLatin1Char(':'));
    if (separator < 0)
        separator = rest.indexOf(QLatin1Char(','));
    // Both parts may be as large as an int; their sum is taken where it cannot wrap.
    qint64 minutes = 0;
    if (separator < 0) {
        minutes = qint64(textToInt(rest)) * 60;
    } else {
        // leftJustified pads on the right with zeros, which is how one digit becomes tens; an
        // empty minute part, as in "2:", pads to "00".
        const QString minutePart = rest.mid(separator + 1).leftJustified(2, QLatin1Char('0'));
        minutes = qint64(textToInt(rest.left(separator))) * 60 + textToInt(minutePart);
    }
    if (negative)
        minutes = -minutes;
    // Out of int range the whole text counts as 0 rather than as a wrapped value.
    if (minutes < std::numeric_limits<int>::min() || minutes > std::numeric_limits<int>::max())
        return 0;
    return int(minutes);
}

double textToHours(const QString &text)
{
    return minutesToHours(textToMinutes(text));
}

double spanHours(const QTime &end, const QTime &start)
{
    // Example: start 23:00 and end 01:00 give 60 - 1380 = -1320, plus 1440 is 120 minutes, so 2.0
    // hours; equal times give 0, never 24.
    int minutes = (end.hour() * 60 + end.minute()) - (start.hour() * 60 + start.minute());
    if (minutes < 0)
        minutes += 24 * 60;
    return minutesToHours(minutes);
}

QString hoursDisplayText(double hours, bool hourMinuteFormat)
{
    return (hourMinuteFormat ? durationText(2, hours) : localText(6, 2, hours)) + kHoursSuffix;
}

double hoursFromDisplayText(const QString &text, bool hourMinuteFormat)
{
    // The blank before "Std" stays in the number part; with no "Std" the whole text is read.
    const qsizetype suffix = text.indexOf(QStringLiteral("Std"));
    const QString number = suffix < 0 ? text : text.left(suffix);
    return hourMinuteFormat ? textToHours(number) : textToFloat(number);
}

bool parseHoursInput(const QString &text, double *hours)
{
    const QString trimmed = trimmedText(text);
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    bool ok = false;
    if (colon >= 0) {
        const QString wholePart = trimmed.left(colon);
        // The sign is taken from the text, not from the parsed number, because "-0:30" parses its
        // hours as 0 and would lose it.
        const bool negative = wholePart.startsWith(QLatin1Char('-'));
        // An empty or bare "-" hour part counts as zero hours, so ":30" gives 0.5 and "-:30" gives
        // -0.5.
        const qint64 whole = wholePart.isEmpty() || wholePart == QLatin1String("-") ? 0 : wholePart.toLongLong(&ok);
        if (!wholePart.isEmpty() && wholePart != QLatin1String("-") && !ok)
            return false;
        const QString minutePart = trimmed.mid(colon + 1);
        const int minutes = minutePart.toInt(&ok);
        // Exactly two minute digits are required, so "1:5" is refused here although textToMinutes
        // reads it.
        if (!ok || minutePart.size() != 2 || minutes < 0 || minutes > 59 || std::abs(whole) > 1000000)
            return false;
        const double value = double(std::abs(whole)) + minutes / 60.0;
        *hours = negative ? -value : value;
        return true;
    }
    // A comma becomes a point, so "1,5" and "1.5" both give 1.5; non-finite results are refused
    // like unparsable ones.
    const double value = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1000000.0)
        return false;
    *hours = value;
    return true;
}

Result<double> hoursFromInput(const QString &text)
{
    double hours = 0.0;
    // A parse failure and a negative value give the same failure text.
    if (!parseHoursInput(text, &hours) || hours < 0.0)
        return failure(texts::enterDuration);
    return hours;
}

} // namespace tekvora::app
