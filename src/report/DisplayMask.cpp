/*
 * Turns field values into printed text under number and date masks. maskedText chooses by the
 * value's type: numbers go to formatNumber, dates and times to formatDateTime, byte arrays print
 * nothing. formatNumber splits the mask into positive;negative;zero sections, parsePattern reads
 * the chosen section into a NumberPattern, and applyPattern rounds the decimal digits, pads,
 * groups and wraps them in the section's literal text. formatDateTime walks the mask in runs of
 * one letter, with case ignored, and puts the matching date or time part, with German names, in
 * place of each run.
 */
#include "report/DisplayMask.h"

#include "app/Conversions.h"
#include "db/ValueText.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tekvora::report {

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

/// The mask's sections at ";" outside quotes.
QStringList sections(const QString &mask)
{
    // Starts with one empty section so text before the first ";" has a place; quotes stay in the
    // text so parsePattern still sees them, and "0;(0)" gives "0" and "(0)".
    QStringList parts(1);
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            parts.append(QString());
            continue;
        }
        parts.last().append(c);
    }
    return parts;
}

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// Example "#,##0.00 €": grouping on, one integer digit at least, exactly two decimals, no prefix,
// suffix " €".
NumberPattern parsePattern(const QString &section)
{
    NumberPattern pattern;
    bool inNumber = false;
    bool afterNumber = false;
    bool afterPoint = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || afterNumber ? pattern.suffix : pattern.prefix).append(c);
            continue;
        }
        if (isQuote(c)) {
            quote = c;
            continue;
        }
        // A non-placeholder after the number ends it for good, so in "0 x 0" the later "0" becomes
        // suffix text " x 0".
        if (!isPlaceholder(c) || afterNumber) {
            if (inNumber)
                afterNumber = true;
            (afterNumber ? pattern.suffix : pattern.prefix).append(c);
            continue;
        }
        inNumber = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            // A "," after the point does not turn grouping on.
            pattern.grouping = pattern.grouping || !afterPoint;
        } else if (afterPoint) {
            ++pattern.maxDecimals;
            // A "0" after the point raises the minimum to every decimal so far: "0.#0" keeps two
            // decimals, "0.0#" keeps one to two.
            if (c == u'0')
                pattern.minDecimals = pattern.maxDecimals;
        } else if (c == u'0') {
            ++pattern.minIntegerDigits;
        }
    }
    return pattern;
}

/// The digits of |x| before and after the point, rounded half away from zero to `decimals`
/// places after reading x to 15 significant digits, as people wrote the number.
std::pair<QString, QString> decimalDigits(double x, int decimals)
{
    // Fourteen places after the mantissa point give 15 significant digits. Example 0.125 to 2
    // decimals: digits "125000000000000", exponent -1, point before the first digit; the third
    // digit "5" rounds "12" up to "13".
    const QString scientific = QString::number(std::abs(x), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    int pointAt = scientific.mid(e + 1).toInt() + 1;
    // Small numbers get leading zeros: 0.001 puts the point two zeros before "1", so to 2 decimals
    // it reads "00".
    if (pointAt < 0) {
        digits.prepend(QString(-pointAt, u'0'));
        pointAt = 0;
    }
    const qsizetype keep = pointAt + decimals;
    // Large exponents or many decimals need more digits than the 15 kept, padded as zeros.
    if (digits.size() < keep)
        digits.append(QString(keep - digits.size(), u'0'));
    const bool roundUp = digits.size() > keep && digits.at(keep) >= u'5';
    digits.truncate(keep);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        // A carry through nines grows the number: 9.996 to 2 decimals goes "999" to "000", then
        // "1" is prepended and the point moves right, giving "10" and "00".
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        } else {
            digits.prepend(u'1');
            ++pointAt;
        }
    }
    return {digits.left(pointAt), digits.mid(pointAt)};
}

QString grouped(const QString &digits)
{
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Points fall where a multiple of three digits remains: "1234567" becomes "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.append(u'.');
        text.append(digits.at(i));
    }
    return text;
}

bool allZeros(const QString &digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

QString applyPattern(double value, const NumberPattern &pattern, bool withSign)
{
    auto [integer, fraction] = decimalDigits(value, pattern.maxDecimals);
    // Zero arrives as integer "0"; stripping it lets a "#" mask print nothing there, so 0.5 under
    // "#.00" gives ",50" while "0.00" pads back to "0,50".
    while (integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer.size() < pattern.minIntegerDigits)
        integer.prepend(QString(pattern.minIntegerDigits - integer.size(), u'0'));
    // Trailing zeros go down to the minimum: 1.5 under "0.0#" gives "1,5".
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Tested after rounding, so -0.001 under "0.00" prints "0,00" without a minus.
    const bool zero = allZeros(integer) && allZeros(fraction);
    QString number = pattern.grouping ? grouped(integer) : integer;
    if (!fraction.isEmpty())
        number += u',' + fraction;
    // The minus goes before the prefix, and only for the first section; the negative section
    // receives the absolute value.
    const QString sign = withSign && value < 0 && !zero ? QStringLiteral("-") : QString();
    return sign + pattern.prefix + number + pattern.suffix;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString formatNumber(double value, const QString &mask)
{
    // Infinite and NaN values take no mask and print as floatText gives them.
    if (!std::isfinite(value))
        return db::floatText(value);
    const QStringList parts = sections(mask);
    // With a negative section the value loses its sign: -5 under "0;(0)" prints "(5)".
    if (value < 0 && parts.size() > 1 && !parts.at(1).isEmpty())
        return applyPattern(std::abs(value), parsePattern(parts.at(1)), false);
    // The zero section is for an exact zero only; 0.001 under "0;;'null'" still uses the first
    // section and prints "0".
    if (value == 0 && parts.size() > 2 && !parts.at(2).isEmpty())
        return applyPattern(value, parsePattern(parts.at(2)), false);
    return applyPattern(value, parsePattern(parts.at(0)), true);
}

QString formatDateTime(const QDateTime &when, const QString &mask)
{
    const QLocale &german = app::germanLocale();
    const QDate date = when.date();
    const QTime time = when.time();
    QString text;
    bool afterHour = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        // Quoted text is copied without its quotes; an unclosed quote runs to the end of the mask.
        if (isQuote(c)) {
            const qsizetype end = mask.indexOf(c, i + 1);
            text += mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        // Letters count alike in either case, so "DD" reads as "dd".
        while (i + run < mask.size() && mask.at(i + run).toLower() == lower)
            ++run;
        i += run;
        switch (lower.unicode()) {
        case u'd':
            text += run == 1   ? QString::number(date.day())
                    : run == 2 ? twoDigits(date.day())
                    : run == 3 ? german.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                               : german.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case u'm':
            // Only "m" and "mm" become minutes after an hour; "mmm" stays the month name.
            if (afterHour && run <= 2)
                text += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else
                text += run == 1   ? QString::number(date.month())
                        : run == 2 ? twoDigits(date.month())
                        : run == 3 ? german.monthName(date.month(), QLocale::ShortFormat)
                                   : german.monthName(date.month(), QLocale::LongFormat);
            break;
        case u'y':
            // One or two "y" give the last two digits with a leading zero, three or more the full
            // year.
            text += run <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            break;
        case u'h':
            text += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            break;
        case u'n':
            text += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case u's':
            text += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case u'z':
            // "zzz" pads milliseconds to three digits, 5 to "005"; shorter runs do not pad.
            text += run < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
            break;
        case u'/':
            // Each "/" prints as the German date point.
            text += QString(run, u'.');
            break;
        default:
            text += QString(run, c);
            break;
        }
        // An hour run sets the flag and spaces or colons keep it, so "hh:mm" prints minutes but
        // "hh.mm" prints the month, as "." clears it.
        afterHour = lower == u'h' || (afterHour && (lower == u' ' || lower == u':'));
    }
    return text;
}

QString maskedText(const QVariant &value, const QString &mask)
{
    // Null prints empty whatever the type or mask.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Without a mask floating types go through floatText and integers print as plain digits;
        // with one, integers are formatted as doubles too.
        if (mask.isEmpty())
            return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                       ? db::floatText(value.toDouble())
                       : QString::number(value.toLongLong());
        return formatNumber(value.toDouble(), mask);
    case QMetaType::QDate:
        return mask.isEmpty() ? db::valueText(value, db::FieldType::Date)
                              : formatDateTime(value.toDate().startOfDay(), mask);
    case QMetaType::QDateTime:
        return mask.isEmpty() ? db::valueText(value, db::FieldType::DateTime)
                              : formatDateTime(value.toDateTime(), mask);
    case QMetaType::QTime:
        return mask.isEmpty() ? db::valueText(value, db::FieldType::Time)
                              : formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()), mask);
    case QMetaType::Bool:
        return db::valueText(value, db::FieldType::Bool);
    case QMetaType::QByteArray:
        // Byte arrays, such as stored pictures, print nothing.
        return {};
    default:
        return value.toString();
    }
}

} // namespace tekvora::report
