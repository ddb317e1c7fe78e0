/*
 * Locks a scan file with a lock kept in the scan file's directory, under a name built from the
 * scan file's name. The German reason on failure tells a lock held by another copy apart from a
 * lock file that could not be created.
 */
#include "scanner/ScanFileLock.h"

#include "app/AppTexts.h"
#include "scanner/ScannerTexts.h"

#include <QDir>
#include <QFileInfo>

namespace tekvora::scanner {

ScanFileLock::ScanFileLock(const QString &scanFile)
    : m_scanFile(scanFile), m_lock(QFileInfo(scanFile).absolutePath(), QFileInfo(scanFile).fileName())
{
}

app::Result<> ScanFileLock::acquire(int waitMs)
{
    // The wait is handed to tryAcquire as is; success returns an empty result.
    if (m_lock.tryAcquire(waitMs))
        return {};
    const QString shown = QDir::toNativeSeparators(m_scanFile);
    return app::failure(m_lock.isHeldElsewhere()
                            ? texts::scanFileBusy.arg(shown)
                            : app::texts::lockFileNotCreated.arg(QDir::toNativeSeparators(m_lock.lockFilePath())));
}

} // namespace tekvora::scanner
