#include "backup/ArchiveScan.h"

#include "backup/ArchivePaths.h"

#include <QDir>
#include <QFileInfo>

namespace tekvora::backup {

namespace {

// Matches names longer than kFileNameCapacity or ending in ".LCK" (case-sensitive, so ".lck" is
// kept); these are dropped without entering refused.
bool isLeftOutSilently(const QString &name)
{
    return name.size() > kFileNameCapacity || name.endsWith(QLatin1String(".LCK"));
}

struct Scan
{
    // A reference, so the caller's substitutes must outlive the Scan.
    const ScanSubstitutes &substitutes;
    DirectoryScan result;

    // index is the top-level directory's position and passes unchanged to every file below it;
    // subdirectories is the path from that top level down, e.g. {"A","B"} for top/A/B.
    void walk(const QString &dir, const QString &topLevelName, qint16 index, const QStringList &subdirectories)
    {
        const QFileInfoList entries = QDir(dir).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &info : entries) {
            const QString name = info.fileName();
            // Dot-names are tested before the directory check, so a hidden directory's whole
            // subtree is skipped; links are skipped whatever they point to, so no cycle can be
            // followed.
            if (name.startsWith(QLatin1Char('.')) || info.isSymLink())
                continue;
            // Entries that are neither directory nor regular file fall through both branches and
            // are dropped.
            if (info.isDir())
                walk(info.absoluteFilePath(), topLevelName, index, subdirectories + QStringList{name});
            else if (info.isFile() && !isLeftOutSilently(name))
                add(info, topLevelName, index, subdirectories);
        }
    }

    void add(const QFileInfo &found, const QString &topLevelName, qint16 index, const QStringList &subdirectories)
    {
        const QString path = found.absoluteFilePath();
        if (substitutes.leftOut.contains(path))
            return;
        const QString source = substitutes.standIns.value(path, path);
        const QFileInfo info(source);
        const QString stored = storedDirectory(topLevelName, subdirectories);
        if (stored.size() > kDirectoryCapacity || !fitsWindows1252(stored) || !fitsWindows1252(found.fileName())
            || info.size() > kMaxFieldValue) {
            result.refused << path;
            return;
        }
        ScannedFile file;
        file.entry.directory = stored;
        file.entry.fileName = found.fileName();
        file.entry.directoryIndex = index;
        file.entry.size = qint32(info.size());
        file.entry.fileTime = dosFileTime(info.lastModified());
        file.sourcePath = source;
        // The top-level name and subdirectories joined by "/", with a trailing "/", e.g.
        // "Daten/2020/" for a file in Daten/2020.
        file.shownDirectory =
            QStringList(QStringList{topLevelName} + subdirectories).join(QLatin1Char('/')) + QLatin1Char('/');
        result.totalSize += info.size();
        result.files << file;
    }
};

} // namespace

// A top-level entry that is not a directory is skipped, but i still advances, so every
// directoryIndex matches its directory's position in topLevelDirs.
DirectoryScan scanDirectories(const QStringList &topLevelDirs, const ScanSubstitutes &substitutes)
{
    Scan scan{substitutes, {}};
    for (qsizetype i = 0; i < topLevelDirs.size(); ++i) {
        const QString dir = topLevelDirs.at(i);
        if (QFileInfo(dir).isDir())
            scan.walk(dir, QDir(dir).dirName(), qint16(i), {});
    }
    return std::move(scan.result);
}

} // namespace tekvora::backup
