#pragma once

#include "report/ReportElement.h"

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

// How an element's colours, font, alignment and frame edges look on any painter: the page painter
// and the print-form designer draw them alike.
namespace tekvora::report {

/// The colour of a 32-bit colour value (0x00BBGGRR). Values with the high byte set are the
/// platform's system colours: window and button faces come out white and light grey, the rest
/// as `system`.
QColor colourOf(qint32 value, const QColor &system);

/// The 32-bit colour value (0x00BBGGRR) of a colour, as definition files keep it.
qint32 colourValue(const QColor &colour);

/// The element's font: name, size in points (kept within what a painter takes) and style.
QFont fontOf(const ElementFont &font);

Qt::Alignment horizontalAlignment(Alignment alignment);

/// Draws the frame edges whose draw flags are set along `rect`, with the painter's pen.
void drawFrameEdges(QPainter &painter, const QRectF &rect, const ElementFrame &frame);

} // namespace tekvora::report
