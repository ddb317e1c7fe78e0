#pragma once

#include "app/AppTexts.h"

#include <QDialogButtonBox>
#include <QString>

class QDialog;

namespace tekvora::app {

/// The confirm and cancel row of a small dialog: `okText` (object name "btnOK") accepts the dialog,
/// `cancelText` ("btnCancel") and Esc reject it. A new dialog adds the returned box to its layout:
///     layout->addWidget(app::makeOkCancelButtons(*this));
QDialogButtonBox *makeOkCancelButtons(QDialog &dialog, const QString &okText = texts::okButton,
                                      const QString &cancelText = texts::cancelButton);

} // namespace tekvora::app
