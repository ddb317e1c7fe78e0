/*
 * Lists the serial ports a scanner may be attached to. It takes the links in serial/by-id first,
 * in name order, then the ttyACM and ttyUSB nodes not yet listed, by kind and number. Entries are
 * compared by their resolved device, so each device appears once. A port counts as Opticon by the
 * sysfs idVendor of its USB device or by its by-id name. Last, the opn2001 link either renames the
 * entry it resolves to, in place, or is appended.
 */
#include "platform/SerialPortMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tekvora::platform {

namespace {

const QByteArray kOpticonVendor = "065a";
// The fixed name our udev rule gives the scanner.
const QString kScannerLink = QStringLiteral("opn2001");

// ttyACM10 after ttyACM9, ACM before USB.
bool byKindAndNumber(const QString &a, const QString &b)
{
    // Splits a name into a prefix and its trailing digits. ttyACM10 and ttyACM9 share a prefix, so
    // 10 > 9 decides. ttyACM1 and ttyUSB0 differ in prefix and fall back to text order. A name
    // without trailing digits also falls back to text order.
    static const QRegularExpression kSplit(QStringLiteral("^(.*?)(\\d+)$"));
    const auto ma = kSplit.match(a);
    const auto mb = kSplit.match(b);
    if (!ma.hasMatch() || !mb.hasMatch() || ma.captured(1) != mb.captured(1))
        return a < b;
    return ma.captured(2).toInt() < mb.captured(2).toInt();
}

// The USB vendor of a tty: its sysfs device is the USB interface, whose parent is the USB device.
bool isOpticonDevice(const QString &device, const QString &sysRoot)
{
    // canonicalFilePath resolves the sysfs device link to the interface directory; it is empty
    // when the tty has no such entry.
    const QString interface =
        QFileInfo(sysRoot + QStringLiteral("/class/tty/") + QFileInfo(device).fileName() + QStringLiteral("/device"))
            .canonicalFilePath();
    if (interface.isEmpty())
        return false;
    // The parent of the interface directory is the USB device directory, which holds idVendor.
    QFile vendor(QFileInfo(interface).path() + QStringLiteral("/idVendor"));
    return vendor.open(QIODevice::ReadOnly) && vendor.readAll().trimmed() == kOpticonVendor;
}

} // namespace

QList<SerialPort> detectSerialPortList(const QString &devRoot, const QString &sysRoot)
{
    QList<SerialPort> ports;
    const auto known = [&ports](const QString &device) {
        return std::any_of(ports.cbegin(), ports.cend(), [&](const SerialPort &p) { return p.device == device; });
    };
    const QDir byId(devRoot + QStringLiteral("/serial/by-id"));
    // QDir::System is needed so device nodes and links to them are listed.
    for (const QFileInfo &link : byId.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
        // A broken link resolves to an empty path and is skipped.
        const QString device = link.canonicalFilePath();
        if (device.isEmpty() || known(device))
            continue;
        const bool opticon =
            isOpticonDevice(device, sysRoot) || link.fileName().contains(QLatin1String("opticon"), Qt::CaseInsensitive);
        // The path keeps the readable link name, while device holds the node it resolves to.
        ports.append({link.absoluteFilePath(), device, opticon});
    }
    QStringList devices =
        QDir(devRoot).entryList({QStringLiteral("ttyACM*"), QStringLiteral("ttyUSB*")}, QDir::Files | QDir::System);
    std::sort(devices.begin(), devices.end(), byKindAndNumber);
    for (const QString &name : devices) {
        // Resolving the node keeps a device that was already reached through by-id from being
        // listed twice.
        const QString device = QFileInfo(devRoot + QLatin1Char('/') + name).canonicalFilePath();
        if (!device.isEmpty() && !known(device))
            ports.append({device, device, isOpticonDevice(device, sysRoot)});
    }
    // The rule's link names a port already counted: it becomes that port's name, so the numbers stay.
    const QFileInfo scannerLink(devRoot + u'/' + kScannerLink);
    const QString linked = scannerLink.canonicalFilePath();
    if (!linked.isEmpty()) {
        const auto port =
            std::find_if(ports.begin(), ports.end(), [&](const SerialPort &p) { return p.device == linked; });
        if (port != ports.end())
            *port = {scannerLink.absoluteFilePath(), linked, true};
        else
            ports.append({scannerLink.absoluteFilePath(), linked, true});
    }
    return ports;
}

// Uses the default sysRoot for the Opticon check.
QStringList detectSerialPorts(const QString &devRoot)
{
    QStringList devices;
    for (const SerialPort &port : detectSerialPortList(devRoot))
        devices << port.device;
    return devices;
}

} // namespace tekvora::platform
