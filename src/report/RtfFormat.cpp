/*
 * Maps RTF formatting state onto QTextDocument formats and back. charFormat() resolves a run's
 * font and colour numbers against the document's tables. blockFormat() and paragraphState()
 * convert paragraph alignment and indents between twips and pixels. documentSafeText() removes
 * characters that a document must not receive.
 */
#include "report/RtfFormat.h"

#include <QBrush>
#include <QColor>
#include <QTextCharFormat>

namespace tekvora::report {

namespace {

std::optional<QColor> tableColour(int index, const RtfColourTable &colours)
{
    // An index outside the table, or an automatic entry, gives no colour, so the document's
    // default colour stays.
    if (index < 0 || index >= int(colours.size()) || colours[index].automatic)
        return std::nullopt;
    const RtfColour &entry = colours[index];
    return QColor(entry.red, entry.green, entry.blue);
}

} // namespace

QTextCharFormat charFormat(const RtfCharState &state, const RtfDocumentTables &tables)
{
    QTextCharFormat format;
    // A run without its own font uses the default font; a number missing from the table leaves the
    // font family unset.
    const auto font = tables.fonts.constFind(state.font >= 0 ? state.font : tables.defaultFont);
    if (font != tables.fonts.constEnd())
        format.setFontFamilies(QStringList{*font});
    // Sizes are in half points, so 24 gives 12 points; 0 leaves the size alone.
    if (state.halfPoints > 0)
        format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strikeOut);
    if (const auto colour = tableColour(state.colour, tables.colours))
        format.setForeground(*colour);
    // Highlight index 0 means no background, even when entry 0 has components.
    if (const auto colour = state.highlight > 0 ? tableColour(state.highlight, tables.colours) : std::nullopt)
        format.setBackground(*colour);
    if (state.vertical != RtfVertical::Normal)
        format.setVerticalAlignment(state.vertical == RtfVertical::Super ? QTextCharFormat::AlignSuperScript
                                                                         : QTextCharFormat::AlignSubScript);
    return format;
}

QTextBlockFormat blockFormat(const RtfParagraphState &state)
{
    QTextBlockFormat format;
    format.setAlignment(state.alignment);
    // Converts twips to pixels: 720 twips give 48 pixels.
    format.setLeftMargin(state.leftTwips / kTwipsPerPixel);
    format.setRightMargin(state.rightTwips / kTwipsPerPixel);
    format.setTextIndent(state.firstLineTwips / kTwipsPerPixel);
    return format;
}

RtfParagraphState paragraphState(const QTextBlockFormat &format)
{
    RtfParagraphState state;
    // Only the horizontal part counts. Trailing is read as right, and anything that is not right,
    // centred or justified stays left.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        state.alignment = Qt::AlignRight;
    else if (horizontal & Qt::AlignHCenter)
        state.alignment = Qt::AlignHCenter;
    else if (horizontal & Qt::AlignJustify)
        state.alignment = Qt::AlignJustify;
    const auto twips = [](double pixels) {
        // Converts pixels back to twips, rounded and held within the indent range: 10.5 pixels
        // give 158 twips.
        return int(std::clamp(std::round(pixels * kTwipsPerPixel), double(-kMaxIndentTwips), double(kMaxIndentTwips)));
    };
    state.leftTwips = twips(format.leftMargin());
    state.rightTwips = twips(format.rightMargin());
    state.firstLineTwips = twips(format.textIndent());
    return state;
}

QString documentSafeText(const QString &text, bool keepLineFeeds)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        // A valid surrogate pair is copied whole, and the loop skips its second half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += c;
            safe += text[++i];
        } else if (c.isSurrogate()) {
            safe += QChar::ReplacementCharacter;
        } else if (code == u'\t' || (code == u'\n' && keepLineFeeds)) {
            safe += c;
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xFDD0 || code == 0xFDD1
                   || code == QChar::ObjectReplacementCharacter || code == QChar::ParagraphSeparator) {
            continue;
        } else {
            safe += c;
        }
    }
    return safe;
}

} // namespace tekvora::report
