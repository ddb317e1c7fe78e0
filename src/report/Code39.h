#pragma once

#include <QString>

class QFont;
class QPainter;
class QRectF;

namespace tekvora::report {

/// What a barcode text stands for: "!ON4711!" gives "ON4711". The start/stop marks "!" and "*" go,
/// "=" becomes a blank, letters are taken in upper case.
QString code39Payload(const QString &barcodeText);

/// Paints the Code 39 bars of a barcode text ("!ON4711!") left-aligned into the target, with the
/// quiet zones inside it, as filled rectangles in the painter's pen colour; with `withText` the
/// payload is written centred below the bars in `textFont` when that leaves the bars at least half
/// the height. Target and font are in the painter's logical coordinates, like any other text the
/// caller draws. A text Code 39 cannot hold paints no bars.
void paintCode39(QPainter &painter, const QRectF &target, const QString &barcodeText, bool withText,
                 const QFont &textFont);

/// Whether a layout's font name is the Code 39 barcode font whose texts paintCode39 draws instead.
bool isCode39Font(const QString &fontName);

} // namespace tekvora::report
