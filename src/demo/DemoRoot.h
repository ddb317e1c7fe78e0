#pragma once

#include "app/Result.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tekvora::demo {

/// What the marker file "Demo.ini" in the demo root records. Its presence makes a directory a demo root.
struct DemoMarker
{
    bool complete = false; ///< false while the demo is being filled: an interrupted fill starts again
    quint64 seed = 1;
    QDate filledThrough; ///< the last day whose shifts are posted
    QDate liveDay;       ///< the day whose live shift was handed to the emulated scanner

    bool operator==(const DemoMarker &) const = default;
};

/// "Demo.ini" in the root.
QString demoMarkerFile(const QString &root);

/// The marker of the root; nothing when the root has none.
std::optional<DemoMarker> readDemoMarker(const QString &root);

/// Replaces the marker in one step, so it is never half written.
app::Result<> writeDemoMarker(const QString &root, const DemoMarker &marker);

/// Takes a root for the demo before anything is written into it. A missing or empty directory is created
/// and gets a marker saying it is being filled with `seed`; a directory with a marker is the demo's and
/// comes back with its marker. Anything else belongs to somebody else and is refused untouched.
app::Result<DemoMarker> claimDemoRoot(const QString &root, quint64 seed);

} // namespace tekvora::demo
