/*
 * Lets several ClientDataLock objects in one process share one platform lock for each lock file. A
 * process-wide map, keyed by root plus lock name, holds the SingleInstanceLock and a count of
 * holders. acquire creates and tries the platform lock only for the first holder; later holders
 * only raise the count. Destructors lower the count and erase the entry at zero.
 */
#include "app/ClientDataLock.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <map>
#include <memory>

namespace tekvora::app {

namespace {

struct SharedLock
{
    std::unique_ptr<platform::SingleInstanceLock> lock;
    int holders = 0;
};

// The locks this process holds, by lock file, so that nested holders do not lock themselves out.
std::map<QString, SharedLock> &heldLocks()
{
    static std::map<QString, SharedLock> locks;
    return locks;
}

} // namespace

ClientDataLock::ClientDataLock(const ClientDirs &dirs)
    : m_root(dirs.root()), m_name(QStringLiteral("Sicherung.") + ClientDirs::clientTag(dirs.client()))
{
}

ClientDataLock::~ClientDataLock()
{
    if (!m_held)
        return;
    const QString key = m_root + m_name;
    auto found = heldLocks().find(key);
    if (found != heldLocks().end() && --found->second.holders == 0)
        heldLocks().erase(found);
}

Result<> ClientDataLock::acquire(int waitMs)
{
    if (m_held)
        return {};
    const QString key = m_root + m_name;
    auto found = heldLocks().find(key);
    if (found == heldLocks().end()) {
        auto lock = std::make_unique<platform::SingleInstanceLock>(m_root, m_name);
        // On failure nothing enters the map and m_held stays false, so the destructor leaves every
        // count alone.
        if (!lock->tryAcquire(waitMs)) {
            return failure(lock->isHeldElsewhere()
                               ? texts::dataWorkRunning
                               : texts::lockFileNotCreated.arg(QDir::toNativeSeparators(lock->lockFilePath())));
        }
        found = heldLocks().emplace(key, SharedLock{std::move(lock), 0}).first;
    }
    ++found->second.holders;
    m_held = true;
    return {};
}

} // namespace tekvora::app
