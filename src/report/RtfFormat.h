#pragma once

#include <QHash>
#include <QString>
#include <QTextFormat>

#include <vector>

namespace tekvora::report {

// What the RTF reader and writer share: the formatting state of a run and of a paragraph, and
// how it maps onto a QTextDocument's formats.

constexpr int kMaxHalfPoints = 3276;    // 1638 points, the largest size word processors offer
constexpr int kMaxIndentTwips = 31680;  // 22 inches
constexpr double kTwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch

enum class RtfVertical { Normal, Super, Sub };

struct RtfCharState
{
    int font = -1;      ///< font table number; -1 for the document's default font ("\deff")
    int halfPoints = 0; ///< 0 leaves the size to the document
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int colour = 0;    ///< colour table index of the text
    int highlight = 0; ///< colour table index of the background; 0 for none
    RtfVertical vertical = RtfVertical::Normal;

    bool operator==(const RtfCharState &) const = default;
};

struct RtfParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0;

    bool operator==(const RtfParagraphState &) const = default;
};

struct RtfColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool automatic = true; ///< an entry without components: the text's default colour
};

using RtfColourTable = std::vector<RtfColour>;

/// The tables a run's numbers refer to.
struct RtfDocumentTables
{
    const QHash<int, QString> &fonts;
    const RtfColourTable &colours;
    int defaultFont = -1;
};

QTextCharFormat charFormat(const RtfCharState &state, const RtfDocumentTables &tables);
QTextBlockFormat blockFormat(const RtfParagraphState &state);
RtfParagraphState paragraphState(const QTextBlockFormat &format);

/// The text without characters a QTextDocument gives a meaning of its own (frame marks, object
/// places, paragraph separators), control characters and unpaired surrogates; tabs stay, and
/// line feeds when `keepLineFeeds`.
QString documentSafeText(const QString &text, bool keepLineFeeds = false);

} // namespace tekvora::report
