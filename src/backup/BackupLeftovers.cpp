/*
 * Finds and deletes what killed backups leave: unfinished temporary archives in archive
 * directories and store copies in the temporary directory. A running backup holds an exclusive
 * flock on such an entry through InUseMark; the cleanup opens each candidate and deletes it only
 * if it can take that lock without waiting, holding it through the deletion. Entries younger than
 * the grace period are skipped, since a backup locks them only after creating them.
 */
#include "backup/BackupLeftovers.h"

#include "app/FileUtils.h"
#include "backup/ArchiveName.h"
#include "backup/ArchiveWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tekvora::backup {

namespace {

// A backup marks its files a moment after it makes them; anything younger is left alone.
constexpr qint64 kGraceSeconds = 60;

bool isUnfinishedArchive(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    // Strips the leading "." and the trailing ".part" (one plus five characters); ".X.part" gives
    // "X".
    const QString archive = name.mid(1, name.size() - 6);
    // The stripped name must be an archive name starting with "FB", and temporaryArchivePath of it
    // must give back exactly this entry's path.
    return entry.isFile() && isArchiveName(archive) && archive.startsWith(QLatin1String("FB"))
           && temporaryArchivePath(entry.dir().filePath(archive)) == entry.absoluteFilePath();
}

bool isStoreCopy(const QFileInfo &entry)
{
    // The template up to its first "X"; with the equal length test, any six characters may follow.
    const QString prefix = kSnapshotDirTemplate.section(u'X', 0, 0);
    return entry.isDir() && entry.fileName().size() == kSnapshotDirTemplate.size()
           && entry.fileName().startsWith(prefix);
}

// True when no process marks the entry as in use; the lock is kept while the entry is removed.
bool isAbandoned(int fd)
{
    // A failed open (negative fd) counts as in use, so nothing that cannot be opened is deleted.
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

int openForMark(const QString &path)
{
    // O_NOFOLLOW makes the open fail on a link; read-only opening also works on directories, so
    // both kinds can be locked.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

} // namespace

InUseMark::InUseMark(const QString &path) : m_fd(openForMark(path))
{
    // When another process holds the lock, the mark holds nothing rather than waiting.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

InUseMark::~InUseMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

app::Result<int> removeBackupLeftovers(const QStringList &archiveDirs, const QString &tempDir)
{
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-kGraceSeconds);
    int removed = 0;
    QStringList undeleted;
    const auto removeIf = [&](const QString &dir, QDir::Filters filters, bool (*isLeftover)(const QFileInfo &)) {
        if (dir.isEmpty())
            return;
        for (const QFileInfo &entry : QDir(dir).entryInfoList(filters | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // An entry modified within the last kGraceSeconds counts as just made and is left
            // alone.
            if (entry.isSymLink() || !isLeftover(entry) || entry.lastModified() > settled)
                continue;
            const int fd = openForMark(entry.absoluteFilePath());
            // A locked entry gives false: not removed, and not an error.
            const app::Result<bool> gone = !isAbandoned(fd) ? false
                                           : entry.isDir()  ? app::deleteTree(entry.absoluteFilePath())
                                                            : app::deleteFileForced(entry.absoluteFilePath());
            // Failures are gathered and the loop goes on with the remaining entries.
            if (!gone)
                undeleted << gone.errorText();
            else if (gone.value())
                ++removed;
            // Closed only after the deletion, so the lock spans it.
            if (fd >= 0)
                ::close(fd);
        }
    };
    for (const QString &archiveDir : archiveDirs)
        removeIf(archiveDir, QDir::Files, &isUnfinishedArchive);
    removeIf(tempDir, QDir::Dirs, &isStoreCopy);
    if (!undeleted.isEmpty())
        return app::failure(undeleted.join(u'\n'));
    return removed;
}

} // namespace tekvora::backup
