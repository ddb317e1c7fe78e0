/*
 * Classifies the storage behind a path by the deepest existing directory on it, so paths that do
 * not exist yet can still be judged. Mount locations under /media, /run/media and /mnt count as
 * removable, and a list of network file-system types counts as remote. driveUsable and
 * freeSpaceKiB build on the same existing-part lookup.
 */
#include "app/Drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace tekvora::app {

namespace {

/// The deepest existing directory of an absolute path; empty when there is none.
QString existingPart(const QString &path)
{
    // Blank or relative paths have no existing part.
    if (path.trimmed().isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    QFileInfo info(QDir::cleanPath(path));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // At the root the parent is the path itself, which ends the climb.
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

bool isBelow(const QString &path, const QString &directory)
{
    // The "/" boundary keeps "/mediax" from counting as below "/media".
    return path == directory || path.startsWith(directory + QLatin1Char('/'));
}

bool isNetworkFileSystem(const QByteArray &type)
{
    static const QList<QByteArray> kNetwork{"nfs",        "nfs4", "cifs", "smb3",  "smbfs", "sshfs",
                                            "fuse.sshfs", "9p",   "afs",  "ncpfs", "davfs", "fuse.davfs"};
    return kNetwork.contains(type);
}

} // namespace

DriveType driveType(const QString &path)
{
    if (path.trimmed().isEmpty())
        return DriveType::Unknown;
    const QString existing = existingPart(path);
    if (existing.isEmpty())
        return DriveType::NoRoot;
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return DriveType::NoRoot;
    // The canonical path resolves symbolic links, so a link into /media counts as removable.
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    for (const QString &removable : {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")})
        if (isBelow(canonical, removable))
            return DriveType::Removable;
    // The type comes from QStorageInfo, for example "nfs4" or "cifs".
    if (isNetworkFileSystem(storage.fileSystemType()))
        return DriveType::Remote;
    return DriveType::Fixed;
}

bool driveUsable(const QString &path)
{
    const DriveType type = driveType(path);
    return type == DriveType::Removable || type == DriveType::Fixed || type == DriveType::Remote;
}

qint64 freeSpaceKiB(const QString &path)
{
    const QString existing = existingPart(path);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo storage(existing);
    // bytesAvailable is the space the current user may use. Division rounds down to whole KiB, and
    // -1 means it could not be found out.
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() / 1024 : -1;
}

} // namespace tekvora::app
