#pragma once

#include "app/ClientDirs.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::backup {

/// The stored form of a directory below the program root, as peers on Windows write and read it:
/// "%%" + the top-level directory + "\", then "\" + name for each subdirectory (the top-level path
/// already ends in "\", so the first one doubles it: "%%Data0001\\Sub\Deeper").
QString storedDirectory(const QString &topLevelName, const QStringList &subdirectories);

/// Where a stored directory is restored: a directory of the running client and the path below it.
struct RestoreTarget
{
    QString topLevelDir;        ///< one of the client's backed-up directories, ending in "/"
    QStringList subdirectories; ///< the path below it, one name each

    QString directory() const;
};

/// Maps a stored directory to the running client. "%%Data0003\" gives the data directory of client
/// 0001: the client number of the top-level directory is replaced, never that of a subdirectory.
/// Both "\" and "/" separate. Nothing outside the client's backed-up directories is ever a target:
/// ".." or "." steps, unknown top-level directories and paths outside the program root give nullopt.
std::optional<RestoreTarget> restoreTarget(const QString &stored, const app::ClientDirs &dirs);

/// True for a name a file can be restored under: not empty, no separators, no "." or "..".
bool isPlainFileName(const QString &name);

} // namespace tekvora::backup
