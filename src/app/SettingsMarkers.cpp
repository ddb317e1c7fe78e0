#include "app/SettingsMarkers.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/FileUtils.h"
#include "app/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tekvora::app {

namespace {

const QString kResetMarker = QStringLiteral("DELTVF90.DSF");
const QString kDeleteMarker = QStringLiteral("DELTVP90.DSF");
// A marker names a few directories; a longer file is not one we wrote.
constexpr int kMaxMarkerLines = 100;
constexpr int kMinDirLength = 4;

bool isStrictlyBelow(const QString &path, const QString &dir)
{
    return !dir.isEmpty() && path.startsWith(QDir::cleanPath(dir) + u'/');
}

// "Data0001_125": the copy an upgrade keeps, which it registers for removal.
bool isUpgradeCopy(const ClientDirs &dirs, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString version = name.section(u'_', -1);
    bool isNumber = false;
    const int oldVersion = version.toInt(&isNumber);
    return isNumber && oldVersion >= 0 && version.size() == 3
           && QDir::cleanPath(dirs.upgradeCopyDir(oldVersion)) == path;
}

// Only what the program itself may want removed: its upgrade copies, and what lies in its temporary
// and its own private directory, named without a detour through a link.
bool isRemovableByMarker(const ClientDirs &dirs, const QString &dir)
{
    if (!QDir::isAbsolutePath(dir))
        return false;
    const QString path = QDir::cleanPath(dir);
    if (!isStrictlyBelow(path, dirs.tempDir()) && !isStrictlyBelow(path, dirs.privateDir())
        && !isUpgradeCopy(dirs, path))
        return false;
    const QString root = QDir::cleanPath(dirs.root());
    const QString real = QFileInfo(path).canonicalFilePath();
    // A missing directory is no removal either, but nothing to refuse.
    return real.isEmpty() || real == QFileInfo(root).canonicalFilePath() + path.mid(root.size());
}

} // namespace

void resetWindowSettings(const ClientDirs &dirs, bool createMarker)
{
    for (const char *name : {"TV9001.ini", "TV9002.ini", "TV9003.ini"})
        deleteFileForced(dirs.settingsDirFile(QLatin1String(name)));
    deleteFileForced(dirs.settingsDirFile(kResetMarker));
    if (createMarker && forceDirs(dirs.settingsDir())) {
        QFile marker(dirs.settingsDirFile(kResetMarker));
        marker.open(QIODevice::WriteOnly);
    }
}

Result<> processMarkers(const ClientDirs &dirs)
{
    const QString deleteMarker = dirs.settingsDirFile(kDeleteMarker);
    Result<bool> lastRemoved = true;
    if (const std::optional<QStringList> lines = readTextLines(deleteMarker, kMaxMarkerLines)) {
        for (const QString &line : *lines) {
            const QString dir = line.trimmed();
            if (dir.size() < kMinDirLength)
                continue;
            lastRemoved =
                isRemovableByMarker(dirs, dir) ? deleteTree(dir) : failure(texts::markedDirRefused(dir, deleteMarker));
            if (!lastRemoved.valueOr(false))
                break;
        }
        if (lastRemoved.valueOr(false))
            deleteFileForced(deleteMarker);
    }
    if (QFile::exists(dirs.settingsDirFile(kResetMarker)))
        resetWindowSettings(dirs, false);
    if (!lastRemoved)
        return lastRemoved.error();
    return {};
}

bool registerDirsForDeletion(const ClientDirs &dirs, const QString &first, const QString &second)
{
    QStringList lines;
    for (const QString &dir : {first, second}) {
        if (dir.size() > 3)
            lines << dir;
    }
    return forceDirs(dirs.settingsDir()) && writeTextLines(dirs.settingsDirFile(kDeleteMarker), lines);
}

} // namespace tekvora::app
