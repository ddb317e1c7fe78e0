#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::masterdata {

/// What an editor prints: the print-form group offered (15000, 16000, ...) and the arguments of
/// the report a chosen form type selects, or nothing for a form type the editor does not print.
struct EditorPrinting
{
    std::function<int()> group;
    std::function<std::optional<QVariantMap>(int formType)> arguments;
    QString printCaption = QStringLiteral("Druck");
    /// Where the choice of the print form opens; the pressed button when null.
    QWidget *choiceAnchor = nullptr;
};

/// The right bar of an editor with the print button ("Druck") and the preview button: each lets the
/// user choose a print form of the group at the pressed button (or the anchor), then prints or previews
/// it; a cancelled choice prints nothing. The button is shown pressed until the print is done.
QVBoxLayout *makePrintBar(QSqlDatabase db, const QString &previewCaption, EditorPrinting printing,
                          app::UserPrompt &prompt, QWidget *parent);

} // namespace tekvora::masterdata
