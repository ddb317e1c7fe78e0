#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::app {

class ClientDirs;

/// How long a second backup, restore or upgrade waits for the first to finish.
inline constexpr int kClientDataLockWaitMs = 3000;

/// One backup, restore or upgrade of a client at a time: the lock file "Sicherung.0001.lck" in the root
/// (beside the restore journal "Restore.0001"), taken before anything of the client is read and held
/// until the work is done. Holders in one process share it (a restore makes a backup first, an upgrade
/// prepares the directories); a copy that ended without releasing it, however it ended, no longer
/// holds it.
class ClientDataLock
{
public:
    explicit ClientDataLock(const ClientDirs &dirs);
    ~ClientDataLock();
    ClientDataLock(const ClientDataLock &) = delete;
    ClientDataLock &operator=(const ClientDataLock &) = delete;

    /// Waits up to `waitMs` for another copy; "Eine andere Datensicherung oder Wiederherstellung läuft
    /// gerade." when it keeps the lock.
    Result<> acquire(int waitMs = kClientDataLockWaitMs);
    bool isHeld() const { return m_held; }

private:
    QString m_root;
    QString m_name;
    bool m_held = false;
};

} // namespace tekvora::app
