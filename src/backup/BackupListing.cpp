/*
 * Lists the archives of one kind in a directory, reading each header to filter by version and to
 * take its version and description, and reads one archive's comment.
 */
#include "backup/BackupListing.h"

#include "backup/ArchiveName.h"
#include "backup/ArchiveReader.h"

#include <QDir>

#include <algorithm>

namespace tekvora::backup {

QList<ListedArchive> listArchives(const QString &dir, app::BackupScope kind, int wantedVersion, Qt::SortOrder order)
{
    QList<ListedArchive> listed;
    const QFileInfoList found =
        QDir(dir).entryInfoList({QStringLiteral("*.") + kArchiveExtension}, QDir::Files | QDir::System);
    for (const QFileInfo &info : found) {
        const QString name = info.fileName();
        if (!isArchiveName(name) || archiveKindLetter(name) != app::backupScopeLetter(kind))
            continue;
        const std::optional<ArchiveHeader> header = readArchiveHeader(info.absoluteFilePath());
        // Archives whose header cannot be read or fails passesListingTest are skipped without
        // error.
        if (!header || !passesListingTest(*header, wantedVersion))
            continue;
        listed << ListedArchive{name, header->version, info.size(), header->description};
    }
    // A stable sort keeps equal names in directory order; the descending case swaps the
    // comparison.
    std::stable_sort(listed.begin(), listed.end(), [order](const ListedArchive &a, const ListedArchive &b) {
        return order == Qt::AscendingOrder ? a.name < b.name : b.name < a.name;
    });
    return listed;
}

QString archiveComment(const QString &path)
{
    const std::optional<ArchiveHeader> header = readArchiveHeader(path);
    return header ? header->comment : QString();
}

} // namespace tekvora::backup
