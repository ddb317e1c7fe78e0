/*
 * Loads the export and backup directories from the paths file into ClientDirs. Directories whose
 * drive or folder is no longer usable are first replaced by fallbacks. An unreadable file is
 * rewritten with the directories in effect. Each line is judged by checkBackupDir, which may ask
 * the user through the prompt. Every refusal text is collected and returned together as one
 * failure, while accepted lines still take effect.
 */
#include "app/PathsFile.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/Drives.h"
#include "app/FileUtils.h"
#include "app/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace tekvora::app {

namespace {

constexpr int kMaxPathLength = 255;

// The home directory stands in for the drive root the export directory falls back to.
QString exportFallback()
{
    return QDir::homePath() + QLatin1Char('/');
}

} // namespace

Result<> loadPathsFile(ClientDirs &dirs, UserPrompt &prompt)
{
    // The fallbacks are applied before reading, so a blank, refused or missing line still leaves a
    // usable directory in effect.
    if (!driveUsable(dirs.exportDir()) || !QFileInfo(dirs.exportDir()).isDir())
        dirs.setExportDir(exportFallback());
    if (!driveUsable(dirs.backupDir()))
        dirs.setBackupDir(dirs.defaultBackupDir());

    const std::optional<QStringList> lines = readTextLines(dirs.pathsFile(), 2, kMaxPathLength);
    if (!lines) {
        // The result of the save is not checked; the load reports success either way.
        savePathsFile(dirs);
        return {};
    }
    QStringList refused;
    // A missing or blank line counts as unreadable: the directory from before stays.
    const auto accepted = [&](const QString &line, const QString &purpose, const QString &current) {
        if (line.isEmpty())
            return false;
        const Result<bool> usable = checkBackupDir(prompt, line, purpose, current);
        if (!usable)
            refused << usable.errorText();
        // A failure is collected as a refusal and counts as not accepted. A successful "false"
        // also keeps the current directory, but adds no message.
        return usable.valueOr(false);
    };
    if (const QString line = lines->value(0).trimmed(); accepted(line, texts::purposeExport, dirs.exportDir()))
        dirs.setExportDir(line);
    if (const QString line = lines->value(1).trimmed(); accepted(line, texts::purposeBackup, dirs.backupDir()))
        dirs.setBackupDir(line);
    if (!refused.isEmpty())
        return failure(refused.join(QStringLiteral("\n\n")));
    return {};
}

bool savePathsFile(const ClientDirs &dirs)
{
    return writeTextLines(dirs.pathsFile(), {dirs.exportDir(), dirs.backupDir()});
}

} // namespace tekvora::app
