#pragma once

#include <QDate>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;

namespace tekvora::app {

/// A calendar that picks one date: it opens with its top-left corner at `position` (screen coordinates),
/// starting from `start` (today when that is invalid), and gives the chosen date, or nothing when cancelled.
/// A window with date fields is handed one by the window that opens it, as it is handed its choices:
///     editor.setDatePicker(&stats::TF_Kalender::pick);
using DatePicker = std::function<std::optional<QDate>(QPoint position, QDate start)>;

/// Where a calendar for an edit box opens: 120 pixels left of the box and 22 below its top, on the screen.
QPoint calendarBesideBox(const QWidget &box);
/// Where a calendar opens at (dx, dy) from the active window's top-left corner, on the screen.
QPoint calendarInActiveWindow(int dx, int dy);

} // namespace tekvora::app
