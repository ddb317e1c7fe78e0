#pragma once

#include "app/Result.h"

namespace tekvora::app {

class ClientDirs;
class UserPrompt;

/// Reads the export and backup directories from "Pfade.0001"; each line is checked as the backup
/// dialogs check a directory (with their question) and only an accepted one is taken. Directories
/// that became unusable fall back first. A missing file is written with the directories in effect.
/// The failure names every line refused, each in its own paragraph; the directories in effect stay.
Result<> loadPathsFile(ClientDirs &dirs, UserPrompt &prompt);

/// Rewrites "Pfade.0001": export directory, backup directory.
bool savePathsFile(const ClientDirs &dirs);

} // namespace tekvora::app
