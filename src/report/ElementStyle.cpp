/*
 * Converts the stored look of elements to Qt for any painter: 0x00BBGGRR colour values to and from
 * QColor, element fonts to QFont, alignment to Qt flags, and frame flags to drawn edges.
 * colourValue reverses colourOf only for plain colours; it writes no system-colour marker and
 * drops alpha.
 */
#include "report/ElementStyle.h"

#include <QPainter>

#include <algorithm>

namespace tekvora::report {

namespace {

// Sizes beyond these come from broken definition files.
constexpr int kSmallestPoints = 1;
constexpr int kLargestPoints = 400;

} // namespace

QColor colourOf(qint32 value, const QColor &system)
{
    const quint32 bits = quint32(value);
    // Example 0x000080FF gives red 255, green 128, blue 0.
    if (bits >> 24 == 0)
        return QColor(int(bits & 0xFF), int(bits >> 8 & 0xFF), int(bits >> 16 & 0xFF));
    // The low byte then picks the system colour: 0x80000005 gives white.
    switch (bits & 0xFF) {
    case 5: // window
        return Qt::white;
    case 15: // button face
        return QColor(240, 240, 240);
    default:
        return system;
    }
}

qint32 colourValue(const QColor &colour)
{
    return qint32(quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16);
}

QFont fontOf(const ElementFont &font)
{
    QFont result(font.name);
    // A size of 0 becomes 1 point, 1000 becomes 400.
    result.setPointSize(std::clamp(font.size, kSmallestPoints, kLargestPoints));
    result.setBold(font.style.bold);
    result.setItalic(font.style.italic);
    result.setUnderline(font.style.underline);
    result.setStrikeOut(font.style.strikeOut);
    return result;
}

Qt::Alignment horizontalAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return Qt::AlignLeft;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        break;
    }
    // Center, and any value outside the three, comes out centred horizontally.
    return Qt::AlignHCenter;
}

void drawFrameEdges(QPainter &painter, const QRectF &rect, const ElementFrame &frame)
{
    // Each set edge is its own line, so a full frame is four lines meeting at the corners.
    if (frame.drawTop)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (frame.drawBottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (frame.drawLeft)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (frame.drawRight)
        painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace tekvora::report
