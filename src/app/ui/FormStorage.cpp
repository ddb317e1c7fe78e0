/*
 * Stores a window's frame placement and free extra values in one group of an ini file. Every call
 * opens a fresh QSettings on the file, so nothing is held between calls. restorePlacement reads
 * four bounded integers through storedInt and applies them only when all four are valid;
 * savePlacement writes the same keys and, with WithState, the window state as 0, 1 or 2.
 */
#include "app/ui/FormStorage.h"

#include "app/ui/WindowPlacement.h"

#include <QSettings>
#include <QWidget>

namespace tekvora::app {

namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kState = QStringLiteral("WindowState");
constexpr int kMinSize = 50;
constexpr int kMaxExtent = 20000;

enum StoredState { Normal = 0, Minimized = 1, Maximized = 2 };

// A missing or non-numeric key fails toInt, so it counts as absent, just like a value outside
// [minimum, maximum].
std::optional<int> storedInt(const QSettings &settings, const QString &key, int minimum, int maximum)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

FormStorage::FormStorage(QString settingsFile, QString section)
    : m_settingsFile(std::move(settingsFile)), m_section(std::move(section))
{
}

void FormStorage::restorePlacement(QWidget &window, PlacementKind kind) const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.beginGroup(m_section);
    const auto left = storedInt(settings, kLeft, -kMaxExtent, kMaxExtent);
    const auto top = storedInt(settings, kTop, -kMaxExtent, kMaxExtent);
    const auto width = storedInt(settings, kWidth, kMinSize, kMaxExtent);
    const auto height = storedInt(settings, kHeight, kMinSize, kMaxExtent);
    // All four or none: one bad key, for example a Width of 30, below the minimum of 50, leaves
    // the window's geometry unchanged.
    if (left && top && width && height)
        setFrameRect(window, QRect(*left, *top, *width, *height));
    // Only Maximized is restored; a stored Minimized opens the window in its normal state.
    if (kind == PlacementKind::WithState && storedInt(settings, kState, Normal, Maximized) == Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void FormStorage::savePlacement(const QWidget &window, PlacementKind kind) const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.beginGroup(m_section);
    // A maximised or minimised window reports its normal geometry, grown by the frame margins to
    // match frameRect, so a later restore brings back the size the window had before it was
    // maximised.
    const QRect rect = window.isMaximized() || window.isMinimized()
                           ? window.normalGeometry().marginsAdded(frameMargins(window))
                           : frameRect(window);
    settings.setValue(kLeft, rect.left());
    settings.setValue(kTop, rect.top());
    settings.setValue(kWidth, rect.width());
    settings.setValue(kHeight, rect.height());
    if (kind == PlacementKind::WithState)
        settings.setValue(kState, window.isMaximized() ? Maximized : window.isMinimized() ? Minimized : Normal);
}

QVariant FormStorage::value(const QString &key, const QVariant &fallback) const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.beginGroup(m_section);
    return settings.value(key, fallback);
}

void FormStorage::setValue(const QString &key, const QVariant &value) const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.beginGroup(m_section);
    settings.setValue(key, value);
}

} // namespace tekvora::app
