#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::app {

class ClientDirs;

/// Deletes the window settings files ("TV9001.ini", "TV9002.ini", "TV9003.ini") and the marker
/// "DELTVF90.DSF"; with `createMarker` writes the marker anew, so that the next start deletes
/// what the windows still open save when they close.
void resetWindowSettings(const ClientDirs &dirs, bool createMarker);

/// Run when the main window is created: removes the directories "DELTVP90.DSF" lists (up to the
/// first that fails; the marker goes only when the last removal succeeded), then carries out a
/// pending window settings reset. Only directories the program registers itself are removed (the
/// client's upgrade copies, what lies in the temporary and in this process's private directory,
/// named without a link); any other is refused, as a failure. The removal guard applies on top.
Result<> processMarkers(const ClientDirs &dirs);

/// Rewrites "DELTVP90.DSF" with the given directories that are longer than 3 characters.
bool registerDirsForDeletion(const ClientDirs &dirs, const QString &first, const QString &second = {});

} // namespace tekvora::app
