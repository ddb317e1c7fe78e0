#include "scanner/ui/ScannerPortBox.h"

#include "scanner/ScannerTexts.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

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
    // The stable names are long and their telling part sits in the middle: the list shows them whole,
    // wider than the field if need be.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
    view()->setTextElideMode(Qt::ElideNone);
    view()->setMinimumWidth(widest + 4 * view()->fontMetrics().averageCharWidth()
                            + view()->verticalScrollBar()->sizeHint().width());
}

void ScannerPortBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

} // namespace tekvora::scanner
