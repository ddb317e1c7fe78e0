#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The designer's rules for moving and sizing an element on its band with mouse and keys, and for
// reading page margins. Geometry is in designer pixels, relative to the band.
namespace tekvora::printforms {

/// No side of an element gets shorter by dragging or by keys.
inline constexpr int kMinElementSide = 8;
/// Keys widen an element up to this many pixels and raise it up to kMaxKeyHeight.
inline constexpr int kMaxKeyWidth = 1000;
inline constexpr int kMaxKeyHeight = 500;
/// How near an edge a press grabs it: the left and right edges, and the top and bottom edges.
inline constexpr int kSideGrip = 8;
inline constexpr int kTopBottomGrip = 4;
inline constexpr int kDefaultRaster = 4;
inline constexpr int kMinRaster = 1;
inline constexpr int kMaxRaster = 16;

/// What a left press on an element takes hold of.
enum class DragHandle { Move, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// The handle a press at `point` (relative to the element) takes on an element of `size`.
DragHandle handleAt(QPoint point, QSize size);

/// A drag in progress: the handle, where the mouse went down (band coordinates), the geometry then.
struct Drag
{
    DragHandle handle = DragHandle::Move;
    QPoint press;
    QRect start;
};

/// The element's geometry with the mouse at `mouse` (band coordinates), from its `current` one.
/// Moving snaps to the raster once the mouse is a raster step away from the grab point and stays on
/// the band; edges follow the mouse without snapping, within the band and never below 8 pixels.
QRect draggedGeometry(const Drag &drag, const QRect &current, QPoint mouse, int raster, QSize band);

/// The arrow keys with Ctrl: one pixel further, staying on the band.
enum class ArrowKey { Left, Right, Up, Down };
QRect movedByKey(const QRect &geometry, ArrowKey key, QSize band);
/// The arrow keys with Shift: Left and Right narrow and widen by a pixel within 8 to 1000, Up and
/// Down lower and raise the height by a pixel within 8 to 500.
QRect resizedByKey(const QRect &geometry, ArrowKey key);

/// A margin as the user typed it ("12,5 mm", "12.5", "10 cm"): the number before any "m" or blank,
/// in millimetres; 0 when there is none, and never below 0.
double marginMillimetres(const QString &text);
/// Millimetres as designer pixels, 3.8 per millimetre, halves rounded to even (12.5 mm -> 48).
int millimetresToPixels(double millimetres);
/// Designer pixels as the margin edits show them: millimetres with two decimals, "12,63 mm".
QString marginText(int pixels);

} // namespace tekvora::printforms
