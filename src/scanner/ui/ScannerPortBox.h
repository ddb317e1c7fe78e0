#pragma once

#include "platform/SerialPortMap.h"

#include <QComboBox>

#include <functional>

namespace tekvora::scanner {

/// "Port": the detected scanner ports by their stable names, each with the number the n-th-port rule gives
/// it; choosing one enters its stable name. A number or a device path can be typed as well. The list is
/// read again whenever it opens, so a scanner plugged in meanwhile shows up.
class ScannerPortBox : public QComboBox
{
    Q_OBJECT

public:
    using Detector = std::function<QList<platform::SerialPort>()>;

    explicit ScannerPortBox(
        Detector detect = [] { return platform::detectSerialPortList(); }, QWidget *parent = nullptr);

    /// What the field holds: a port number or a device path.
    QString port() const { return currentText().trimmed(); }
    void setPort(const QString &port) { setEditText(port); }

    /// The detected ports as the list shows them.
    const QList<platform::SerialPort> &detected() const { return m_detected; }
    void refresh();
    void showPopup() override;

private:
    Detector m_detect;
    QList<platform::SerialPort> m_detected;
};

} // namespace tekvora::scanner
