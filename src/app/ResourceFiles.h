#pragma once

#include <QString>

namespace tekvora::app {

/// The installed read-only files of the program (manual pages, help, sounds): "share/tekvora" beside
/// the directory of the running program, as an installation (and the build tree) lays them out. Ends
/// with "/"; empty when there is none.
QString installedShareDirectory();

/// A read-only file or directory of the program by its path relative to the data root ("Sounds/Ding.wav"):
/// below the root when it is there (the user's own), else in the share directory; when neither holds it,
/// the root's path, where the program looks for it.
QString resourcePath(const QString &root, const QString &relativePath,
                     const QString &shareDir = installedShareDirectory());

} // namespace tekvora::app
