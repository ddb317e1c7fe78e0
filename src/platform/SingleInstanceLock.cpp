/*
 * Keeps a QLockFile, named after the given text in the given directory, so that only one instance
 * runs at a time. tryAcquire takes the lock, isHeldElsewhere explains why taking it failed, and
 * release gives it up.
 */
#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QLockFile>

namespace tekvora::platform {

namespace {
// "/" cannot stand in a file name; a version text never needs it.
QString fileNameFor(const QString &name)
{
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    return fileName + QStringLiteral(".lck");
}
} // namespace

SingleInstanceLock::SingleInstanceLock(const QString &directory, const QString &name)
    : m_lock(std::make_unique<QLockFile>(QDir(directory).filePath(fileNameFor(name))))
{
    // A stale lock time of 0 keeps a lock from being judged stale because of its age alone.
    m_lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryAcquire(int waitMs)
{
    // Calling again while this object already holds the lock returns true without locking a second
    // time.
    if (m_lock->isLocked())
        return true;
    // Creates the lock file's directory first, since the lock file cannot be created without it.
    QDir().mkpath(QFileInfo(m_lock->fileName()).absolutePath());
    return m_lock->tryLock(waitMs);
}

bool SingleInstanceLock::isHeldElsewhere() const
{
    // Only LockFailedError means another holder has the lock. Other errors, such as missing
    // permission, give false here.
    return m_lock->error() == QLockFile::LockFailedError;
}

void SingleInstanceLock::release()
{
    m_lock->unlock();
}

bool SingleInstanceLock::isHeld() const
{
    return m_lock->isLocked();
}

QString SingleInstanceLock::lockFilePath() const
{
    return m_lock->fileName();
}

} // namespace tekvora::platform
