#pragma once

#include "app/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::platform {
struct SerialPort;
}

namespace tekvora::scanner {

/// The device to open for the port field: a number n from 1 to 16 is the n-th detected port, a
/// path is taken as it stands. Anything else fails with its reason.
app::Result<QString> scannerDevicePath(const QString &portField, const QStringList &detectedPorts);

/// The scanner's port when the dialog opens: the field as it stands while it names a present port (a
/// number up to the count detected, or an existing path); otherwise the first detected Opticon scanner by
/// its stable name, as the driver's entry named it on Windows. Nothing when the field stays as it is.
std::optional<QString> detectedScannerPort(const QString &portField, const QList<platform::SerialPort> &ports);

} // namespace tekvora::scanner
