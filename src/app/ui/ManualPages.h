#pragma once

#include <QString>

#include <functional>

class QPushButton;
class QUrl;
class QWidget;

namespace tekvora::app {

/// Opens a page of the manual (a file path) in the desktop's browser; when the desktop cannot open it
/// (no browser, no desktop), the page shows in the program's own simple viewer. A missing page opens
/// the viewer with a short note instead of nothing happening.
void openManualPage(const QString &pagePath, QWidget *parent);
/// The same with the desktop's opener given (QDesktopServices::openUrl above); true when it opened the page.
void openManualPage(const QString &pagePath, QWidget *parent, const std::function<bool(const QUrl &)> &desktop);

/// The "?Info?" button of a window, opening its page of the manual (a file path).
QPushButton *makeInfoButton(const QString &pagePath, QWidget *parent);

} // namespace tekvora::app
