#pragma once

#include <QIcon>

class QStyle;

namespace tekvora::app {

/// The icon of a command of the main window or the text editor, found by the text the command shows (menu
/// item or toolbar hint),
/// so that a command shows the same picture in the menu and in the toolbar. It comes from the Breeze icon
/// theme when that is installed, else from Qt's standard icons; a text without an icon gets a null icon.
QIcon commandIcon(const QString &command, const QStyle &style);

/// The icon of the unlabelled button that empties the statistics tables.
QIcon emptyTablesIcon(const QStyle &style);

} // namespace tekvora::app
