#pragma once

#include "backup/ArchiveLayout.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tekvora::backup {

/// A file a backup will archive.
struct ScannedFile
{
    TDsFileEntry entry;     ///< directory already in its stored form
    QString sourcePath;     ///< the file read for the block (a snapshot may stand in for a live file)
    QString shownDirectory; ///< the directory below the program root, for the progress grid
};

struct DirectoryScan
{
    QList<ScannedFile> files;
    qint64 totalSize = 0;
    /// Files left out because the archive cannot describe them: a directory over 80 characters,
    /// a name Windows-1252 cannot hold, a file over 2 GB.
    QStringList refused;
};

/// What the scan takes in place of the files it finds.
struct ScanSubstitutes
{
    QHash<QString, QString> standIns; ///< path found -> file archived in its place, under the found name
    QSet<QString> leftOut;            ///< paths never archived (the live store's journal files)
};

/// Collects the files of the top-level directories (each a directory of the program root), in
/// order, recursively: names beginning with "." are passed over, files with names over 40
/// characters or the extension ".LCK" (that case only) are left out silently, symbolic links and
/// other special files too.
DirectoryScan scanDirectories(const QStringList &topLevelDirs, const ScanSubstitutes &substitutes = {});

} // namespace tekvora::backup
