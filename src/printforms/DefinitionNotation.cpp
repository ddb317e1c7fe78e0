/*
 * Converts between report values and the text the definition files use for them, one writer and
 * one reader per kind of value. The readers ignore case, and every reader has a fallback for text
 * it does not know, so a bad value never stops a file from loading.
 */
#include "printforms/DefinitionNotation.h"

#include "app/Conversions.h"

#include <QStringList>

#include <array>

namespace tekvora::printforms {

namespace {

// The order must match the FrameStyle enum: frameStyleText indexes this array by the enum value
// and frameStyleValue turns the found index back into it.
const std::array<QString, 7> kFrameStyles{QStringLiteral("psSolid"),      QStringLiteral("psDash"),
                                          QStringLiteral("psDot"),        QStringLiteral("psDashDot"),
                                          QStringLiteral("psDashDotDot"), QStringLiteral("psClear"),
                                          QStringLiteral("psInsideFrame")};

} // namespace

QString truthText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool truthValue(const QString &value)
{
    // " True " reads true; any other text, empty included, reads false.
    return value.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

int numberValue(const QString &value)
{
    // Text that is not a decimal integer gives 0.
    return app::textToInt(value, 0);
}

QString alignmentText(report::Alignment alignment)
{
    // Center, and any value outside the listed cases, falls through to taCenter.
    switch (alignment) {
    case report::Alignment::Left:
        return QStringLiteral("taLeftJustify");
    case report::Alignment::Right:
        return QStringLiteral("taRightJustify");
    case report::Alignment::Center:
        break;
    }
    return QStringLiteral("taCenter");
}

report::Alignment alignmentValue(const QString &value)
{
    // The value is not trimmed here, unlike in truthValue, so " taLeftJustify" reads as centred.
    if (value.compare(QLatin1String("TALEFTJUSTIFY"), Qt::CaseInsensitive) == 0)
        return report::Alignment::Left;
    if (value.compare(QLatin1String("TARIGHTJUSTIFY"), Qt::CaseInsensitive) == 0)
        return report::Alignment::Right;
    return report::Alignment::Center;
}

QString frameStyleText(report::FrameStyle style)
{
    // at() throws std::out_of_range for an enum value past the seven names.
    return kFrameStyles.at(size_t(style));
}

report::FrameStyle frameStyleValue(const QString &value)
{
    // Case-insensitive exact match; an unknown name gives Solid.
    for (size_t i = 0; i < kFrameStyles.size(); ++i)
        if (value.compare(kFrameStyles.at(i), Qt::CaseInsensitive) == 0)
            return report::FrameStyle(i);
    return report::FrameStyle::Solid;
}

QString fontStyleText(const report::FontStyle &style)
{
    QStringList members;
    if (style.bold)
        members << QStringLiteral("Bold");
    if (style.italic)
        members << QStringLiteral("Italic");
    if (style.underline)
        members << QStringLiteral("Underline");
    if (style.strikeOut)
        members << QStringLiteral("StrikeOut");
    // Bold and underline give "[Bold,Underline]"; no style gives "[]".
    return u'[' + members.join(u',') + u']';
}

report::FontStyle fontStyleValue(const QString &value)
{
    // Substring tests, so "[fsBold, fsItalic]" reads bold and italic.
    const QString upper = value.toUpper();
    return {upper.contains(QLatin1String("BOLD")), upper.contains(QLatin1String("ITALIC")),
            upper.contains(QLatin1String("UNDERLINE")), upper.contains(QLatin1String("STRIKEOUT"))};
}

} // namespace tekvora::printforms
