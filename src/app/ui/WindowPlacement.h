#pragma once

#include "app/ui/FormStorage.h"

#include <QMargins>
#include <QPoint>
#include <QRect>

class QDialog;
class QWidget;

namespace tekvora::app {

// Where the program's windows go. Every rectangle here is a window's frame, title bar included, as the user
// sees it and as "TV9001.ini" keeps it; every window stays whole on the screen it opens on and is shrunk
// when it is larger than that screen.
//
// A dialog with a section of its own in "TV9001.ini" calls, once its layout stands,
//     app::keepPlacement(*this, app::FormStorage(dirs.settingsFile(), QStringLiteral("DsSave")), {0, 64, 0, 0});
// which places it against the main window by the offsets its description gives, then where the user left
// it, and saves its place whenever it closes. A dialog whose first place is another one puts itself there
// (placeAtMainWindow, placeCentred) and then calls keepPlacement without offsets. A choice or message opening
// at a point calls
//     app::placeAt(*this, topLeft);

/// A dialog's place against the main window's frame: left + dx, top + dy, width + dw, height + dh.
struct MainWindowOffsets
{
    int dx = 0;
    int dy = 0;
    int dw = 0;
    int dh = 0;
};

/// Over the main window: same left edge and width, 32 pixels lower and 32 less high (the editors and most
/// windows of the menu).
inline constexpr MainWindowOffsets kOverMainWindow{0, 32, 0, -32};

/// The program's main window ("TF_Tekvora"), else the first visible main window; nullptr when there is none.
QWidget *mainWindow();

/// What the frame adds around the window's contents; before the window is shown, what the window manager
/// added around the main window, as it will frame this one alike.
QMargins frameMargins(const QWidget &window);
/// The window's frame.
QRect frameRect(const QWidget &window);
/// Gives the window this frame, kept whole on the screen the frame lies on.
void setFrameRect(QWidget &window, const QRect &frame);

/// Places the window against the main window; without one it keeps its place and size, kept on its screen.
void placeRelativeToMainWindow(QWidget &window, MainWindowOffsets offsets);
/// Puts the window, in its own size, at the main window's top-left frame corner + `offset`; without a main
/// window it keeps its place.
void placeAtMainWindow(QWidget &window, QPoint offset);
/// Puts the window's top-left corner at `topLeft` with the size it has (its natural size when none was set).
void placeAt(QWidget &window, QPoint topLeft);
/// Puts the window, in its own size, in the middle of the screen the main window is on (else the primary one).
void placeCentred(QWidget &window);
/// Places the dialog against the main window, then as `storage` keeps it, and saves its place when it closes.
void keepPlacement(QDialog &dialog, FormStorage storage, MainWindowOffsets offsets,
                   PlacementKind kind = PlacementKind::WithState);
/// Places the dialog, from where it stands, as `storage` keeps it, and saves its place when it closes.
void keepPlacement(QDialog &dialog, FormStorage storage, PlacementKind kind = PlacementKind::WithState);

} // namespace tekvora::app
