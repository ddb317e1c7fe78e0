#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::scanner {

/// "Scandata.ini" of the scanner directory.
struct ScanSettings
{
    QString port = QStringLiteral("4");              ///< "SCANPORT": n-th detected port, or a device path
    QString standardSite = QStringLiteral("999999"); ///< "STOBJEKT"
    QString standardPerson = QStringLiteral("9999"); ///< "STPERSON"
};

QString scanSettingsPath(const QString &scanDir);

/// Reads the file, creating it with the defaults when missing. An empty port reads as "3"; empty
/// standard numbers keep the values of `current`.
app::Result<ScanSettings> loadScanSettings(const QString &path, const ScanSettings &current);
/// What a caller goes on with when the file cannot be created or read: `current` with the port default.
ScanSettings unreadScanSettings(const ScanSettings &current);

/// Writes the three lines back.
app::Result<> saveScanSettings(const QString &path, const ScanSettings &settings);

} // namespace tekvora::scanner
