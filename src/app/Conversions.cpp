/*
 * Helpers that turn numbers, decimals and yes/no flags into fixed-width text for display, and read
 * text back into numbers. All display of decimals goes through a shared German locale that is
 * built once. Reading trims blanks and control characters first, and it falls back to a default
 * when the text is not a number. Rounding to cents treats halves that are lost to float precision
 * as true halves.
 */
#include "app/Conversions.h"

#include <cmath>
#include <limits>

namespace tekvora::app {

const QLocale &germanLocale()
{
    // Built on the first call and reused afterwards, so every caller shares one locale. Group
    // separators are switched off, so numbers that go through this locale carry no thousands dots.
    static const QLocale kLocale = [] {
        QLocale german(QLocale::German, QLocale::Germany);
        german.setNumberOptions(QLocale::OmitGroupSeparator);
        return german;
    }();
    return kLocale;
}

QString intText(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

QString intZeros(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString intThousands(qint64 value, int width)
{
    // The value is negated as unsigned, so even the lowest qint64 gives its digits without
    // overflowing.
    const QString digits = QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes before a digit when the count of digits from it to the end is a multiple of
        // three. For example, "1234567" gets dots at i=1 (six left) and i=4 (three left), giving
        // "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    if (value < 0)
        grouped.prepend(QLatin1Char('-'));
    return grouped.rightJustified(width, QLatin1Char(' '));
}

QString fixedText(int width, int decimals, double x)
{
    // A negative number of decimals counts as 0. rightJustified never cuts, so text longer than
    // width stays whole.
    return QString::number(x, 'f', qMax(0, decimals)).rightJustified(width, QLatin1Char(' '));
}

QString localText(int width, int decimals, double x)
{
    QString text = fixedText(width, decimals, x);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // fixedText writes at most one ".", and only that one becomes the locale's decimal comma.
    if (point >= 0)
        text[point] = germanLocale().decimalPoint().at(0);
    return text;
}

int textToInt(const QString &text, int fallback)
{
    bool ok = false;
    const int value = trimmedText(text).toInt(&ok, 10);
    return ok ? value : fallback;
}

double textToFloat(const QString &text)
{
    QString normal = trimmedText(text);
    // Qt's reader skips any Unicode blank, but only what trimming removed counts as one here.
    if (!normal.isEmpty() && (normal.front().isSpace() || normal.back().isSpace()))
        return 0.0;
    normal.replace(germanLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double value = normal.toDouble(&ok);
    // The texts "inf" and "nan" parse, but they give 0 here, like any other invalid text.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString leftJustified(const QString &text, int width)
{
    // The true argument cuts longer text, and a negative width counts as 0.
    return text.leftJustified(qMax(0, width), QLatin1Char(' '), true);
}

QString rightJustified(const QString &text, int width)
{
    // Longer text keeps its first width characters: "abcdef" at width 3 gives "abc".
    return text.left(qMax(0, width)).rightJustified(qMax(0, width), QLatin1Char(' '));
}

QString trimmedText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

double centsValue(double x)
{
    // NaN and infinities come back unchanged.
    if (!std::isfinite(x))
        return x;
    // 1.005 is stored as 1.00499999...; a half within the float's precision still counts as a half.
    const double scaled = x * 100.0;
    const double lower = std::floor(std::abs(scaled));
    const double fraction = std::abs(scaled) - lower;
    const double tolerance = std::abs(scaled) * 4 * std::numeric_limits<double>::epsilon();
    // For 1.005, scaled is just under 100.5. The fraction misses 0.5 by about 1.4e-14, which is
    // less than the tolerance of about 8.9e-14, so the magnitude is 101 and the result is 1.01.
    const double magnitude = fraction + tolerance >= 0.5 ? lower + 1 : lower;
    // copysign puts the sign back, so -1.005 gives -1.01: halves go away from zero.
    return std::copysign(magnitude, x) / 100.0;
}

QString yesNoLetter(bool flag)
{
    return flag ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace tekvora::app
