#pragma once

#include "app/Result.h"
#include "platform/SingleInstanceLock.h"

namespace tekvora::scanner {

/// How long a second copy waits for the first to finish with a scan file.
inline constexpr int kScanFileLockWaitMs = 3000;

/// One run at a time on a scan file: reading the scanner into it, processing, archiving or discarding
/// it. A lock file beside the scan file holds it; a copy that ended without releasing it, however
/// it ended, no longer does.
class ScanFileLock
{
public:
    explicit ScanFileLock(const QString &scanFile);

    /// Waits up to `waitMs` for another copy; the German reason when the lock cannot be had.
    app::Result<> acquire(int waitMs = kScanFileLockWaitMs);

private:
    QString m_scanFile;
    platform::SingleInstanceLock m_lock;
};

} // namespace tekvora::scanner
