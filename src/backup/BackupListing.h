#pragma once

#include "app/ClientDirs.h"

#include <QList>
#include <QString>

namespace tekvora::backup {

/// An archive as the restore and delete lists show it.
struct ListedArchive
{
    QString name;
    QString version; ///< the four characters of the header
    qint64 size = 0;
    QString description;
};

/// The archives of a kind in a directory: files (not hidden) with names of 19 characters ending in
/// ".CC9" whose 11th character is the kind's letter and whose header passes the listing test
/// for `wantedVersion` (0: any version). Sorted by name in the given order.
QList<ListedArchive> listArchives(const QString &dir, app::BackupScope kind, int wantedVersion, Qt::SortOrder order);

/// The comment of an archive's header; empty when it cannot be read.
QString archiveComment(const QString &path);

} // namespace tekvora::backup
