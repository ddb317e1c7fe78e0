/*
 * Translates between the Windows-style directory strings stored in archive entries and directories
 * of the running client. storedDirectory writes the "%%" form. restoreTarget reads either that
 * form or an absolute path below the program root, splits it on both separators and refuses any
 * unsafe part. It renumbers the client of a "%%" top-level name and accepts the path only when it
 * names one of the client's backed-up directories.
 */
#include "backup/ArchivePaths.h"

#include "app/Conversions.h"

#include <QDir>
#include <QRegularExpression>

namespace tekvora::backup {

namespace {

const QString kRootMark = QStringLiteral("%%");
const QChar kWindowsSeparator = QLatin1Char('\\');
constexpr int kClientTagLength = 4;

// Refuses empty, "." and "..", control characters below 0x20 and both separators, so no part can
// leave or split its directory.
bool isSafeName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar ch : name)
        if (ch.unicode() < 0x20 || ch == QLatin1Char('/') || ch == kWindowsSeparator)
            return false;
    return true;
}

QStringList pathParts(const QString &path)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Empty parts are dropped, so the doubled separator in "Data0001\\Sub" still yields
    // ["Data0001", "Sub"].
    return path.split(separators, Qt::SkipEmptyParts);
}

// "Data0003" becomes "Data0001" for client 1; a name whose last four characters are no number
// other than 0 stays as it is.
QString withRunningClient(const QString &topLevelName, const app::ClientDirs &dirs)
{
    // "Data0003" ends in 3 and is renumbered; "Data0000" or a name shorter than four characters is
    // kept as it is.
    if (topLevelName.size() < kClientTagLength || app::textToInt(topLevelName.right(kClientTagLength)) == 0)
        return topLevelName;
    return topLevelName.left(topLevelName.size() - kClientTagLength) + app::ClientDirs::clientTag(dirs.client());
}

// The client's directory of that name (any case); empty for any other name.
QString clientDirNamed(const QString &name, const app::ClientDirs &dirs)
{
    for (const QString &dir : dirs.backupScopeDirs(app::BackupScope::Complete))
        if (QDir(dir).dirName().compare(name, Qt::CaseInsensitive) == 0)
            return dir;
    return {};
}

} // namespace

QString storedDirectory(const QString &topLevelName, const QStringList &subdirectories)
{
    // storedDirectory("Data0001", {"Sub", "Deeper"}) gives "%%Data0001\\Sub\Deeper".
    QString stored = kRootMark + topLevelName + kWindowsSeparator;
    for (const QString &name : subdirectories)
        stored += kWindowsSeparator + name;
    return stored;
}

QString RestoreTarget::directory() const
{
    QString path = topLevelDir;
    for (const QString &name : subdirectories)
        path += name + QLatin1Char('/');
    return path;
}

std::optional<RestoreTarget> restoreTarget(const QString &stored, const app::ClientDirs &dirs)
{
    QStringList parts;
    const bool belowRoot = stored.startsWith(kRootMark);
    if (belowRoot) {
        parts = pathParts(stored.mid(kRootMark.size()));
    } else {
        // Stored as an absolute path: only one that lies in the client's directories is taken.
        const QString local = QString(stored).replace(kWindowsSeparator, QLatin1Char('/'));
        // A case-sensitive prefix test on the slash form of the stored path.
        if (!local.startsWith(dirs.root()))
            return std::nullopt;
        parts = pathParts(local.mid(dirs.root().size()));
    }
    if (parts.isEmpty())
        return std::nullopt;
    for (const QString &part : std::as_const(parts))
        if (!isSafeName(part))
            return std::nullopt;
    // Absolute paths keep their top-level name exactly as stored; only the "%%" form is
    // renumbered.
    const QString topLevelName = belowRoot ? withRunningClient(parts.first(), dirs) : parts.first();
    RestoreTarget target{clientDirNamed(topLevelName, dirs), parts.mid(1)};
    if (target.topLevelDir.isEmpty())
        return std::nullopt;
    return target;
}

bool isPlainFileName(const QString &name)
{
    return isSafeName(name);
}

} // namespace tekvora::backup
