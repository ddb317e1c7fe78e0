#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tekvora::platform {

/// A serial port a scanner may hang on.
struct SerialPort
{
    QString path;   ///< its stable name: /dev/opn2001 (our udev rule), a link in /dev/serial/by-id, else the device
    QString device; ///< the device node (/dev/ttyACM0)
    bool opticon = false; ///< an Opticon device by its USB vendor id (065a) or its name

    bool operator==(const SerialPort &) const = default;
};

/// The serial ports a scanner may hang on, in a stable order, which gives the n-th port its number: the
/// named links of `<devRoot>/serial/by-id` (by name), then the remaining ttyACM* and ttyUSB* by number.
/// A port that `<devRoot>/opn2001` points to keeps its place under that name. USB facts are read below `sysRoot`.
QList<SerialPort> detectSerialPortList(const QString &devRoot = QStringLiteral("/dev"),
                                       const QString &sysRoot = QStringLiteral("/sys"));

/// The device nodes of detectSerialPortList, in its order.
QStringList detectSerialPorts(const QString &devRoot = QStringLiteral("/dev"));

} // namespace tekvora::platform
