/*
 * Geometry for the form designer: which grip of an element a point is on, and the rectangle that a
 * mouse drag, an arrow key move or an arrow key resize gives, all in pixels relative to the
 * element's band. Moving snaps to a raster and keeps the element inside the band; resizing works
 * from the rectangle at the press of the mouse and never goes below kMinElementSide. The margin
 * helpers read and write margins as millimetre text.
 */
#include "printforms/DesignGeometry.h"

#include "report/DesignerPixels.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tekvora::printforms {

namespace {

/// `value` within [low, high]; low when the range is empty (an element wider than its band).
int within(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

int snapped(int value, int raster)
{
    // Rounds down, also for negatives: 17 with raster 8 gives 16, -3 gives -8, which within then
    // lifts to 0.
    return int(std::floor(double(value) / raster)) * raster;
}

// Corner handles count for both of their edges.
bool grabsLeft(DragHandle handle)
{
    return handle == DragHandle::Left || handle == DragHandle::TopLeft || handle == DragHandle::BottomLeft;
}

bool grabsRight(DragHandle handle)
{
    return handle == DragHandle::Right || handle == DragHandle::TopRight || handle == DragHandle::BottomRight;
}

bool grabsTop(DragHandle handle)
{
    return handle == DragHandle::Top || handle == DragHandle::TopLeft || handle == DragHandle::TopRight;
}

bool grabsBottom(DragHandle handle)
{
    return handle == DragHandle::Bottom || handle == DragHandle::BottomLeft || handle == DragHandle::BottomRight;
}

// Each axis moves only when the mouse is at least one raster step away: with the grab offset
// (5,5), the element at (10,10), raster 8 and the mouse at (30,12), x becomes snapped(25) = 24 and
// y stays at 10.
QRect moved(const Drag &drag, const QRect &current, QPoint mouse, int raster, QSize band)
{
    // The grab point stays where it was taken on the element, so the element follows the mouse.
    const QPoint grab = drag.press - drag.start.topLeft();
    const QPoint distance = mouse - (current.topLeft() + grab);
    QRect result = current;
    if (std::abs(distance.x()) >= raster)
        result.moveLeft(within(snapped(current.left() + distance.x(), raster), 0, band.width() - current.width()));
    if (std::abs(distance.y()) >= raster)
        result.moveTop(within(snapped(current.top() + distance.y(), raster), 0, band.height() - current.height()));
    return result;
}

} // namespace

DragHandle handleAt(QPoint point, QSize size)
{
    // The point is relative to the element; corners take precedence over edges, and on an element
    // shorter than both grips top wins over bottom.
    const bool top = point.y() < kTopBottomGrip;
    const bool bottom = point.y() >= size.height() - kTopBottomGrip;
    if (point.x() < kSideGrip)
        return top ? DragHandle::TopLeft : bottom ? DragHandle::BottomLeft : DragHandle::Left;
    if (point.x() >= size.width() - kSideGrip)
        return top ? DragHandle::TopRight : bottom ? DragHandle::BottomRight : DragHandle::Right;
    return top ? DragHandle::Top : bottom ? DragHandle::Bottom : DragHandle::Move;
}

QRect draggedGeometry(const Drag &drag, const QRect &current, QPoint mouse, int raster, QSize band)
{
    if (drag.handle == DragHandle::Move)
        return moved(drag, current, mouse, std::clamp(raster, kMinRaster, kMaxRaster), band);
    // Sizes work from the rectangle and mouse position at the press, not from the current
    // rectangle, so rounding never builds up during a drag, and no raster applies.
    const QPoint shift = mouse - drag.press;
    const QRect &start = drag.start;
    QRect result = current;
    if (grabsLeft(drag.handle)) {
        const int right = start.left() + start.width();
        // The right edge stays fixed: starting at left 20 with width 50, a shift of -30 gives left
        // 0 and width 70.
        const int left = within(start.left() + shift.x(), 0, right - kMinElementSide);
        result.setLeft(left);
        result.setWidth(right - left);
    } else if (grabsRight(drag.handle)) {
        // The right edge may go no further than the band, yet never below the minimum width, even
        // for an element wider than its band.
        result.setWidth(
            within(start.width() + shift.x(), kMinElementSide, std::max(kMinElementSide, band.width() - start.left())));
    }
    if (grabsTop(drag.handle)) {
        const int bottom = start.top() + start.height();
        const int top = within(start.top() + shift.y(), 0, bottom - kMinElementSide);
        result.setTop(top);
        result.setHeight(bottom - top);
    } else if (grabsBottom(drag.handle)) {
        result.setHeight(within(start.height() + shift.y(), kMinElementSide,
                                std::max(kMinElementSide, band.height() - start.top())));
    }
    return result;
}

QRect movedByKey(const QRect &geometry, ArrowKey key, QSize band)
{
    // One pixel per key press.
    const QPoint step = key == ArrowKey::Left    ? QPoint(-1, 0)
                        : key == ArrowKey::Right ? QPoint(1, 0)
                        : key == ArrowKey::Up    ? QPoint(0, -1)
                                                 : QPoint(0, 1);
    const QPoint to = geometry.topLeft() + step;
    // A step back onto the band is always allowed, one further off it never.
    const bool offLeft = to.x() < 0 && step.x() < 0;
    const bool offTop = to.y() < 0 && step.y() < 0;
    const bool offRight = to.x() > band.width() - geometry.width() && step.x() > 0;
    const bool offBottom = to.y() > band.height() - geometry.height() && step.y() > 0;
    if (offLeft || offTop || offRight || offBottom)
        return geometry;
    return geometry.translated(step);
}

// Grows up to kMaxKeyWidth and kMaxKeyHeight without regard to the band, and shrinks down to
// kMinElementSide; a step past either limit leaves the size unchanged.
QRect resizedByKey(const QRect &geometry, ArrowKey key)
{
    QRect result = geometry;
    switch (key) {
    case ArrowKey::Left:
        if (geometry.width() - 1 >= kMinElementSide)
            result.setWidth(geometry.width() - 1);
        break;
    case ArrowKey::Right:
        if (geometry.width() + 1 <= kMaxKeyWidth)
            result.setWidth(geometry.width() + 1);
        break;
    case ArrowKey::Up:
        if (geometry.height() - 1 >= kMinElementSide)
            result.setHeight(geometry.height() - 1);
        break;
    case ArrowKey::Down:
        if (geometry.height() + 1 <= kMaxKeyHeight)
            result.setHeight(geometry.height() + 1);
        break;
    }
    return result;
}

double marginMillimetres(const QString &text)
{
    QString number = text;
    // "12,5 mm" becomes "12.5"; the text is cut at the first 'm' and then at the first blank, so
    // "3 4" reads 3.
    number.replace(u',', u'.');
    if (const qsizetype unit = number.indexOf(u'm'); unit >= 0)
        number.truncate(unit);
    number = number.trimmed();
    if (const qsizetype blank = number.indexOf(u' '); blank >= 0)
        number.truncate(blank);
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A negative margin would print beyond the paper.
    return ok && std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

int millimetresToPixels(double millimetres)
{
    // Far beyond any paper; keeps the pixels an int.
    constexpr double kLargest = 10000;
    return int(std::nearbyint(std::clamp(millimetres, -kLargest, kLargest) * report::kPixelsPerMm));
}

QString marginText(int pixels)
{
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    // German notation with two decimals and no grouping, for example "12,50 mm", which
    // marginMillimetres reads back.
    return german.toString(pixels / report::kPixelsPerMm, 'f', 2) + QStringLiteral(" mm");
}

} // namespace tekvora::printforms
