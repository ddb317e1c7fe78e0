#include "scanner/ui/ScannerPortBox.h"

#include "scanner/ScannerTexts.h"

#include <QLineEdit>

namespace tekvora::scanner {

ScannerPortBox::ScannerPortBox(Detector detect, QWidget *parent) : QComboBox(parent), m_detect(std::move(detect))
{
    setObjectName(QStringLiteral("cbPort"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    lineEdit()->setObjectName(QStringLiteral("edPort"));
    setToolTip(texts::portHint);
    // The list shows number and name; the field takes the stable name, which survives replugging.
    connect(this, &QComboBox::activated, this, [this](int index) { setEditText(itemData(index).toString()); });
    refresh();
}

void ScannerPortBox::refresh()
{
    const QString typed = currentText();
    m_detected = m_detect();
    clear();
    for (qsizetype i = 0; i < m_detected.size(); ++i) {
        const platform::SerialPort &port = m_detected[i];
        addItem(texts::portChoice(int(i + 1), port.path, port.device, port.opticon), port.path);
    }
    setCurrentIndex(-1);
    setEditText(typed);
}

void ScannerPortBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

} // namespace tekvora::scanner
