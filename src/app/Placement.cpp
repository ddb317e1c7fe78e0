/*
 * Small geometry helpers that place dialogs relative to the main window and keep them inside the
 * screen area.
 */
#include "app/Placement.h"

#include <algorithm>

namespace tekvora::app {

QRect relativeGeometry(const QRect &mainWindow, int dx, int dy, int dw, int dh)
{
    return QRect(mainWindow.left() + dx, mainWindow.top() + dy, mainWindow.width() + dw, mainWindow.height() + dh);
}

QPoint offsetOnScreen(const QPoint &origin, int dx, int dy)
{
    return QPoint(qMax(0, origin.x() + dx), qMax(0, origin.y() + dy));
}

QRect keptInside(QRect frame, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    // The size is bounded first so that each clamp below has a lower limit no greater than its
    // upper limit. For example, with area 0,0 800×600 and frame at 700,500 sized 300×200, left
    // becomes 500 and top becomes 400.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
    return frame;
}

} // namespace tekvora::app
