/*
 * Builds the OK/Cancel row for small dialogs; the row is a child of the dialog, which owns it.
 */
#include "app/ui/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tekvora::app {

QDialogButtonBox *makeOkCancelButtons(QDialog &dialog, const QString &okText, const QString &cancelText)
{
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(okText, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(cancelText, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    // The accept and reject roles drive the dialog's own accept and reject, so exec() returns
    // Accepted or Rejected without further wiring.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace tekvora::app
