/*
 * Shows the demo fill's progress in a QProgressDialog. Every update and every cancel check
 * processes pending events, so the window repaints and the cancel button reacts while the caller
 * keeps working.
 */
#include "demo/ui/DemoProgressDialog.h"

#include "demo/DemoTexts.h"

#include <QCoreApplication>

namespace tekvora::demo {

DemoProgressDialog::DemoProgressDialog()
{
    m_dialog.setObjectName(QStringLiteral("DemoProgress"));
    m_dialog.setWindowTitle(texts::progressCaption);
    m_dialog.setCancelButtonText(texts::cancelButton);
    // A minimum duration of 0 shows the dialog at once. With autoClose and autoReset off, it stays
    // open at the maximum, and wasCanceled keeps its state.
    m_dialog.setMinimumDuration(0);
    m_dialog.setMinimumWidth(460);
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
}

void DemoProgressDialog::setRange(qint64 minimum, qint64 maximum)
{
    // QProgressDialog takes int, so both bounds are narrowed.
    m_dialog.setRange(int(minimum), int(maximum));
}

void DemoProgressDialog::setValue(qint64 value)
{
    m_dialog.setValue(int(value));
    QCoreApplication::processEvents();
}

void DemoProgressDialog::setText(const QString &text)
{
    m_dialog.setLabelText(text);
    m_dialog.show();
    QCoreApplication::processEvents();
}

bool DemoProgressDialog::cancelRequested()
{
    QCoreApplication::processEvents();
    return m_dialog.wasCanceled();
}

} // namespace tekvora::demo
