#pragma once

#include <QString>

namespace tekvora::app {

/// The data root of the program (the directory every client directory lies below): `explicitRoot`
/// when given (--root), else $TEKVORA_ROOT, else $XDG_DATA_HOME/tekvora (default
/// ~/.local/share/tekvora). Absolute, cleaned, ending with "/". Creates nothing.
QString programRoot(const QString &explicitRoot = {});

/// Where the settings and marker files live: $XDG_CONFIG_HOME/tekvora (default ~/.config/tekvora).
/// Absolute, ending with "/". Creates nothing.
QString settingsDirectory();

/// The data root of the demo client: "tekvora-demo" beside the data root `dataRoot`, so it never is the
/// user's own. Absolute, ending with "/".
QString demoRoot(const QString &dataRoot);

/// The settings directory of the demo client, beside settingsDirectory(): the demo keeps its own window
/// placements and single-instance lock, so it runs next to the program and leaves its settings alone.
QString demoSettingsDirectory();

/// `path` made absolute and clean, ending with exactly one "/".
QString asDirectory(const QString &path);

} // namespace tekvora::app
