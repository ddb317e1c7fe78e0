#include "app/ui/WindowPlacement.h"

#include "app/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace tekvora::app {

namespace {

/// What the window manager drew around the window, as Qt keeps it also while the window is hidden; nothing
/// before the window was first shown.
QMargins drawnFrameMargins(const QWidget &window)
{
    if (!window.windowHandle())
        return {};
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(std::max(0, inner.left() - frame.left()), std::max(0, inner.top() - frame.top()),
                    std::max(0, frame.right() - inner.right()), std::max(0, frame.bottom() - inner.bottom()));
}

/// The screen the frame opens on: the one under its top-left corner, else the one it overlaps most, else the
/// main window's.
const QScreen *screenFor(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->geometry().contains(frame.topLeft()))
            return screen;
    }
    const QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (const QScreen *screen : screens) {
        const QRect common = screen->geometry() & frame;
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best)
        return best;
    if (const QWidget *main = mainWindow(); main && main->screen())
        return main->screen();
    return QGuiApplication::primaryScreen();
}

QRect onItsScreen(const QRect &frame)
{
    const QScreen *screen = screenFor(frame);
    return screen ? keptInside(frame, screen->availableGeometry()) : frame;
}

/// Moves the frame to `frame`; resizes when told to, else only when the screen made the window smaller.
void applyFrame(QWidget &window, const QRect &frame, bool resize)
{
    const QSize inner = frame.size().shrunkBy(frameMargins(window));
    window.move(frame.topLeft());
    if (resize)
        window.resize(inner);
    else if (inner != window.size())
        window.resize(inner.boundedTo(window.size()));
}

/// The frame of a window that is not shown yet rests on a guess of its border and, for a message box, of its
/// size: once shown, the place is set again with the real ones. A window manager draws the border a moment
/// after the window appears, so while there is none yet the place is set again for a short while, until
/// someone else places the window.
class PlaceAgainWhenShown : public QObject
{
public:
    explicit PlaceAgainWhenShown(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

    static PlaceAgainWhenShown &of(QWidget &window)
    {
        for (QObject *child : window.children()) {
            if (auto *existing = dynamic_cast<PlaceAgainWhenShown *>(child))
                return *existing;
        }
        return *new PlaceAgainWhenShown(window);
    }

    void wantFrame(const QRect &frame, bool withSize)
    {
        m_topLeft = frame.topLeft();
        m_size = withSize ? std::optional<QSize>(frame.size()) : std::nullopt;
        m_given = given();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            m_window.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { placeAgain(0); });
        }
        return false;
    }

private:
    static constexpr int kWaits = 20;
    static constexpr int kWaitMs = 50;

    QRect given() const { return QRect(m_window.pos(), m_window.size()); }

    void placeAgain(int waited)
    {
        if (given() != m_given) {
            deleteLater();
            return;
        }
        const QRect frame(m_topLeft, m_size.value_or(frameRect(m_window).size()));
        applyFrame(m_window, onItsScreen(frame), m_size.has_value());
        m_given = given();
        if (!drawnFrameMargins(m_window).isNull() || waited >= kWaits) {
            deleteLater();
            return;
        }
        QTimer::singleShot(kWaitMs, this, [this, waited] { placeAgain(waited + 1); });
    }

    QWidget &m_window;
    QPoint m_topLeft;
    std::optional<QSize> m_size;
    QRect m_given;
};

void place(QWidget &window, const QRect &frame, bool withSize)
{
    applyFrame(window, onItsScreen(frame), withSize);
    if (!window.isVisible())
        PlaceAgainWhenShown::of(window).wantFrame(frame, withSize);
}

} // namespace

QWidget *mainWindow()
{
    QWidget *fallback = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("TF_Tekvora"))
            return widget;
        if (!fallback && widget->isVisible() && qobject_cast<QMainWindow *>(widget))
            fallback = widget;
    }
    return fallback;
}

QMargins frameMargins(const QWidget &window)
{
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QMargins drawn = drawnFrameMargins(window);
    if (!drawn.isNull())
        return drawn;
    const QWidget *main = mainWindow();
    return main && main != &window && main->isVisible() ? drawnFrameMargins(*main) : QMargins();
}

QRect frameRect(const QWidget &window)
{
    // A window's pos() is its frame's corner already, shown or not.
    return QRect(window.pos(), window.size().grownBy(frameMargins(window)));
}

void setFrameRect(QWidget &window, const QRect &frame)
{
    place(window, frame, true);
}

void placeRelativeToMainWindow(QWidget &window, MainWindowOffsets offsets)
{
    const QWidget *main = mainWindow();
    if (!main || main == &window) {
        place(window, frameRect(window), true);
        return;
    }
    place(window, relativeGeometry(frameRect(*main), offsets.dx, offsets.dy, offsets.dw, offsets.dh), true);
}

void placeAt(QWidget &window, QPoint topLeft)
{
    window.ensurePolished();
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    place(window, QRect(topLeft, frameRect(window).size()), false);
}

void placeAtMainWindow(QWidget &window, QPoint offset)
{
    if (const QWidget *main = mainWindow(); main && main != &window)
        placeAt(window, frameRect(*main).topLeft() + offset);
}

void placeCentred(QWidget &window)
{
    const QWidget *main = mainWindow();
    const QScreen *screen =
        main && main != &window && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), frameRect(window).size());
    frame.moveCenter(screen->availableGeometry().center());
    place(window, frame, false);
}

void keepPlacement(QDialog &dialog, FormStorage storage, MainWindowOffsets offsets, PlacementKind kind)
{
    placeRelativeToMainWindow(dialog, offsets);
    keepPlacement(dialog, std::move(storage), kind);
}

void keepPlacement(QDialog &dialog, FormStorage storage, PlacementKind kind)
{
    storage.restorePlacement(dialog, kind);
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog, storage = std::move(storage), kind] { storage.savePlacement(dialog, kind); });
}

} // namespace tekvora::app
