/*
 * Computes the screen points where calendars open, passing a widget-based anchor through
 * offsetOnScreen.
 */
#include "app/ui/DatePicker.h"

#include "app/Placement.h"

#include <QApplication>
#include <QWidget>

namespace tekvora::app {

namespace {

constexpr int kBesideBoxX = -120;
constexpr int kBesideBoxY = 22;

} // namespace

QPoint calendarBesideBox(const QWidget &box)
{
    return offsetOnScreen(box.mapToGlobal(QPoint(0, 0)), kBesideBoxX, kBesideBoxY);
}

QPoint calendarInActiveWindow(int dx, int dy)
{
    const QWidget *active = QApplication::activeWindow();
    // Without an active window, the offset counts from the point (0, 0).
    return offsetOnScreen(active ? active->pos() : QPoint(0, 0), dx, dy);
}

} // namespace tekvora::app
