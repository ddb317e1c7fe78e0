/*
 * Copies, deletes and opens files and directory trees, lifting write protection where allowed.
 * Directory walks list entries through entriesOf, so hidden and system entries are included, and
 * run in a TreeWalk, which keeps one progress counter for the whole tree and, when deleting, the
 * messages of files that stayed. Tree deletions ask isDeletionRefused first, and symbolic links
 * are never followed. The open and close helpers return Qt file error codes; the tree operations
 * return Result values whose failure text names the path.
 */
#include "app/FileUtils.h"

#include "app/AppTexts.h"
#include "app/DeletionGuard.h"
#include "app/Drives.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace tekvora::app {

namespace {

constexpr qint64 kChunkSize = 32 * 1024;

QString withoutTrailingSlash(QString path)
{
    // The root "/" is kept, since a length of 1 stops the loop; "/data//" becomes "/data".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QFileInfoList entriesOf(const QString &dir, QDir::Filters kinds, const QStringList &masks = {})
{
    // Hidden and system entries are added to whatever kinds the caller asks for, so walks also
    // reach dot files; an empty mask list matches every name.
    return QDir(dir).entryInfoList(masks, kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::DirsFirst);
}

// A symbolic link counts as a file: walks remove the link and never enter what it points to.
bool isRealDir(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

// errno of the unlink, 0 when the file is gone.
int removeFile(const QString &path)
{
    const QFileInfo info(path);
    // A link gets no permission change, so its target's mode is left alone; errno is read right
    // after unlink, before another call can change it.
    if (!info.isSymLink() && isWriteProtected(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

void step(ProgressSink *progress, qint64 &count)
{
    // The count only grows while a sink is present.
    if (progress)
        progress->setValue(++count);
}

// One TreeWalk serves a whole tree: its counter runs on across the recursive calls, so the
// progress value is the number of entries handled so far.
struct TreeWalk
{
    ProgressSink *progress;
    qint64 count = 0;
    QStringList undeleted; ///< a message for each file that stayed

    void deleteFilesBelow(const QString &dir, bool removeDirs)
    {
        for (const QFileInfo &entry : entriesOf(dir, QDir::AllEntries)) {
            const QString path = entry.absoluteFilePath();
            // Contents are removed first, so the directory is empty when rmdir is tried; a file
            // that stayed inside makes that rmdir fail without a message of its own.
            if (isRealDir(entry)) {
                deleteFilesBelow(path, removeDirs);
                if (removeDirs)
                    QDir().rmdir(path);
            } else if (const int error = removeFile(path); error != 0) {
                // The walk goes on past a file that stays; its message is gathered for outcome.
                undeleted << texts::fileNotDeleted(path, error);
            }
            step(progress, count);
        }
    }

    Result<> copy(const QString &source, const QString &target)
    {
        for (const QFileInfo &entry : entriesOf(source, QDir::AllEntries)) {
            // Links to files and to directories alike are skipped.
            if (entry.isSymLink())
                continue;
            const QString targetPath = target + QLatin1Char('/') + entry.fileName();
            if (entry.isDir()) {
                if (!forceDirs(targetPath))
                    return failure(texts::dirNotCreatedInTree(targetPath));
                // A failure deep in the tree is passed up unchanged and ends the whole copy.
                if (const Result<> copied = copy(entry.absoluteFilePath(), targetPath); !copied)
                    return copied;
            } else if (!copyOneFile(entry.absoluteFilePath(), targetPath)) {
                return failure(texts::fileNotCopied(targetPath));
            }
            step(progress, count);
        }
        return {};
    }

    /// The walk's answer: `done` unless a file stayed.
    Result<bool> outcome(bool done) const
    {
        if (!undeleted.isEmpty())
            return failure(undeleted.join(u'\n'));
        return done;
    }
};

QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    // An existing path is resolved through its links; a missing one is only made absolute with "."
    // and ".." removed, so a target not yet created can still be compared.
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    const QString in = resolvedPath(inner);
    const QString out = resolvedPath(outer);
    // The appended "/" keeps "/data/ab" from counting as inside "/data/a".
    return in == out || in.startsWith(out + QLatin1Char('/'));
}

} // namespace

bool forceDirs(const QString &dir)
{
    return !dir.trimmed().isEmpty() && QDir().mkpath(dir);
}

bool isWriteProtected(const QString &path)
{
    // A missing path is not write-protected.
    return QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool confirmWritable(UserPrompt &prompt, const QString &path)
{
    if (!isWriteProtected(path))
        return true;
    // No is the preset answer, so lifting the protection needs an active yes; the result is
    // whether the permission could be set.
    if (!prompt.confirm(texts::writeProtected(path), app::UserPrompt::Preset::No))
        return false;
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

int openBinFile(UserPrompt &prompt, QFile &file, const QString &path, OpenMode mode)
{
    file.setFileName(path);
    if (mode == OpenMode::Create) {
        // Only an existing protected file prompts; a new file is created without asking.
        if (QFileInfo::exists(path) && !confirmWritable(prompt, path))
            return kIoRefused;
        return file.open(QIODevice::ReadWrite | QIODevice::Truncate) ? kIoOk : int(file.error());
    }
    // Opening an existing file never asks: a protected one fails with PermissionsError, and
    // ExistingOnly keeps a missing one from being created.
    if (isWriteProtected(path))
        return int(QFileDevice::PermissionsError);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ? kIoOk : int(file.error());
}

int openTextFile(QFile &file, const QString &path, OpenMode mode)
{
    file.setFileName(path);
    const QIODevice::OpenMode how = mode == OpenMode::Create ? QIODevice::WriteOnly | QIODevice::Truncate
                                                             : QIODevice::ReadOnly | QIODevice::ExistingOnly;
    return file.open(how) ? kIoOk : int(file.error());
}

bool closeBinFile(QFile &file)
{
    // An error left by earlier writes is read before the close and the close's own error after it;
    // either makes the result false.
    const bool clean = file.error() == QFileDevice::NoError;
    file.close();
    return clean && file.error() == QFileDevice::NoError;
}

bool closeTextFile(QFile &file)
{
    return closeBinFile(file);
}

bool deleteFileForced(const QString &path)
{
    return removeFile(path) == 0;
}

bool copyOneFile(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    const QFileInfo targetInfo(target);
    // Comparing canonical paths catches the same file reached by another name, which the
    // truncating open of the target would otherwise empty before it is read.
    if (!sourceInfo.isFile()
        || (targetInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath()))
        return false;
    if (isWriteProtected(target))
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QDateTime modified = sourceInfo.lastModified();
    if (!forceDirs(targetInfo.absolutePath()))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(kChunkSize);
        // An empty block with no error set is simply the end; with an error set, or after a short
        // write, the copy stops and leaves a partial target.
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(buffer) != buffer.size())
            return false;
    }
    // Buffered bytes written later would move the time again.
    const bool timeKept = out.flush() && out.setFileTime(modified, QFileDevice::FileModificationTime);
    // The close runs even when the time could not be set; the copy counts only when the close, the
    // time and all reads succeeded.
    return closeBinFile(out) && timeKept && in.error() == QFileDevice::NoError;
}

Result<> copyTree(const QString &source, const QString &target, ProgressSink *progress)
{
    const QString from = withoutTrailingSlash(source);
    const QString to = withoutTrailingSlash(target);
    // A link to a directory is no valid source, since isRealDir rejects links.
    if (!isRealDir(QFileInfo(from)))
        return failure(texts::dirNotFound(from));
    // A target inside the source is refused because the walk would meet its own output: copying /a
    // into /a/b fails here.
    if (isSameOrInside(to, from) || !forceDirs(to))
        return failure(texts::dirNotCreatedInTree(to));
    TreeWalk walk{progress};
    return walk.copy(from, to);
}

Result<bool> deleteTree(const QString &dir, ProgressSink *progress)
{
    const QString path = withoutTrailingSlash(dir);
    if (isDeletionRefused(path) || !isRealDir(QFileInfo(path)))
        return false;
    TreeWalk walk{progress};
    walk.deleteFilesBelow(path, true);
    // The top directory's rmdir is tried even when files stayed; outcome then reports those files
    // instead of its result.
    return walk.outcome(QDir().rmdir(path));
}

Result<bool> clearTree(const QString &dir, ProgressSink *progress)
{
    const QString path = withoutTrailingSlash(dir);
    if (isDeletionRefused(path) || !isRealDir(QFileInfo(path)))
        return false;
    TreeWalk walk{progress};
    walk.deleteFilesBelow(path, false);
    // The answer is true whenever the walk ran; only files that stayed turn it into a failure.
    return walk.outcome(true);
}

Result<int> copyFilesByMask(const QString &sourceDir, const QString &targetDir, const QString &mask)
{
    if (!forceDirs(targetDir))
        return failure(texts::dirNotCreated(targetDir));
    int copied = 0;
    // Only files directly in sourceDir are copied, each under its own name.
    for (const QFileInfo &entry : entriesOf(sourceDir, QDir::Files, {mask})) {
        if (!copyOneFile(entry.absoluteFilePath(), QDir(targetDir).filePath(entry.fileName())))
            return failure(texts::fileNotCopied(entry.fileName()));
        ++copied;
    }
    return copied;
}

int countFiles(const QString &dir, const QString &mask)
{
    return int(entriesOf(dir, QDir::Files, {mask}).size());
}

qint64 getFileSizeOf(const QString &path)
{
    QFile file(path);
    // A file that exists but cannot be opened also gives 0.
    return file.open(QIODevice::ReadOnly) ? file.size() : 0;
}

void deleteFilesIn(const QString &dir)
{
    // Example: "/tmp" has 4 characters and is left alone, while "/tmp/x" is emptied; failures to
    // delete are ignored.
    if (dir.size() <= 4 || isDeletionRefused(dir))
        return;
    for (const QFileInfo &entry : entriesOf(dir, QDir::Files))
        removeFile(entry.absoluteFilePath());
}

Result<bool> checkBackupDir(UserPrompt &prompt, const QString &path, const QString &purpose, const QString &defaultPath)
{
    const QString dir = path.trimmed();
    const DriveType drive = driveType(dir);
    // A blank, unusable or NUL-containing path fails; the message names only the path's first
    // character.
    if (dir.isEmpty() || !driveUsable(dir) || dir.contains(QLatin1Char('\0')))
        return failure(texts::driveUnusable(dir.left(1), purpose, defaultPath));
    // A path on a removable drive is accepted without checking that the directory exists and
    // without asking.
    if (drive == DriveType::Removable || QFileInfo(dir).isDir())
        return true;
    if (!prompt.confirm(texts::createDirQuestion(dir)))
        return false;
    if (!forceDirs(dir))
        return failure(texts::dirCouldNotBeCreated(dir) + texts::defaultPathUsed(purpose, defaultPath));
    return true;
}

} // namespace tekvora::app
