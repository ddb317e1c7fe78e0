#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace tekvora::platform {

/// Per-user guard against a second copy: a lock file named after the lock name ("Tekvora " +
/// version) in the settings directory, or beside a file only one copy may work on. The same name
/// excludes, another name does not; the lock of a copy that ended without releasing it is taken over.
class SingleInstanceLock
{
public:
    SingleInstanceLock(const QString &directory, const QString &name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    /// False when another running copy holds the lock (or the directory cannot hold a lock file);
    /// waits up to `waitMs` for the other copy to let it go.
    bool tryAcquire(int waitMs = 0);
    /// After a failed tryAcquire: true when another copy holds the lock, false when no lock file
    /// could be made at all.
    bool isHeldElsewhere() const;
    void release();
    bool isHeld() const;
    QString lockFilePath() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tekvora::platform
