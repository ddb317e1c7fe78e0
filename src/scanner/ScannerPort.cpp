/*
 * Turns the settings' port field into a device to open, and when the dialog opens offers a
 * detected scanner port if the field names none. Both functions trim the field, and a leading
 * slash marks a device path.
 */
#include "scanner/ScannerPort.h"

#include "platform/SerialPortMap.h"
#include "scanner/ScannerTexts.h"

#include <QFileInfo>

namespace tekvora::scanner {

app::Result<QString> scannerDevicePath(const QString &portField, const QStringList &detectedPorts)
{
    const QString field = portField.trimmed();
    if (field.startsWith(QLatin1Char('/')))
        return field;
    bool ok = false;
    const int number = field.toInt(&ok);
    // E.g. "2" with three ports detected gives the second port; "17" or "abc" fails the range
    // check, and "5" with three ports fails as no scanner.
    if (!ok || number < 1 || number > 16)
        return app::failure(texts::portRange);
    if (number > detectedPorts.size())
        return app::failure(texts::noScanner);
    return detectedPorts.at(number - 1);
}

std::optional<QString> detectedScannerPort(const QString &portField, const QList<platform::SerialPort> &ports)
{
    const QString field = portField.trimmed();
    bool isNumber = false;
    const int number = field.toInt(&isNumber);
    // A path counts as present only when it exists; a number only up to the count detected.
    const bool present = isNumber ? number >= 1 && number <= ports.size()
                                  : field.startsWith(QLatin1Char('/')) && QFileInfo::exists(field);
    if (present)
        return std::nullopt;
    // The first port flagged as Opticon wins; with none, nothing is offered.
    for (const platform::SerialPort &port : ports) {
        if (port.opticon)
            return port.path;
    }
    return std::nullopt;
}

} // namespace tekvora::scanner
