#pragma once

#include "app/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// The file operations of a directory swap: a link is never followed, a rename never copies.
namespace tekvora::app::swappaths {

inline QString plainPath(const QString &dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

/// Anything under the name: a file, a directory or a link (even a dangling one).
inline bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

inline bool isPlainDir(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

inline bool moveEntry(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

inline void syncParentsOf(const QStringList &paths)
{
    for (const QString &path : paths)
        syncDirectory(QFileInfo(path).path());
}

} // namespace tekvora::app::swappaths
