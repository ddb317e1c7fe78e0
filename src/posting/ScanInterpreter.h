#pragma once

#include "posting/RawScanRecord.h"
#include "scanner/ScannerRegister.h"
#include "scanner/StandardNumbers.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tekvora::posting {

/// The outcome of interpreting one scan file.
struct Interpretation
{
    QList<RawScanRecord> records;
    int barcodeCount = 0;
    int scannerId = 0; ///< from the last "SC_ID:" line read
    /// The last barcode line handled, stored as `SV_LetzterScan` of the scanner it came from: only a
    /// line with its time is found again at the right place in a later file.
    QString lastScanLine;
    int lastScanScannerId = 0;
    std::optional<int> unregisteredScannerId; ///< reading stopped at this scanner's "SC_ID:" line
    qsizetype unregisteredLine = -1;          ///< the index of that line
    QString registerError;                    ///< the register could not be asked; nothing may be saved
};

/// Cuts the lines of a scan file into visits, presences and activity intervals. Lines up to the
/// scanner's `SV_LetzterScan` are skipped; every interval still open ends at the last scan's time.
Interpretation interpretScanLines(const QStringList &lines, const scanner::StandardNumbers &standards,
                                  scanner::ScannerRegister &scanners);

} // namespace tekvora::posting
