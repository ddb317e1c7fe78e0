/*
 * Builds the print and preview buttons of an editor's side bar. A click shows the button pressed
 * and asks for a form of the editor's group at the anchor. It then maps the chosen form's type to
 * report arguments and prints or previews. The button is released afterwards whatever the outcome.
 */
#include "masterdata/ui/EditorPrintBar.h"

#include "masterdata/ui/PrintFormChoice.h"
#include "printforms/FormIds.h"
#include "printforms/ui/PrintForm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tekvora::masterdata {

namespace {

void printChosenForm(const QSqlDatabase &db, QPushButton *button, const EditorPrinting &printing, bool preview,
                     app::UserPrompt &prompt)
{
    button->setDown(true);
    QWidget *anchor = printing.choiceAnchor ? printing.choiceAnchor : button;
    // 0 means the choice was cancelled. The group function is called on each click, so the group
    // offered can follow the editor's state.
    const int formId = choosePrintForm(db, anchor, nullptr, printing.group(), false, prompt);
    // A form type for which the editor gives no arguments prints nothing.
    if (formId != 0)
        if (const std::optional<QVariantMap> arguments = printing.arguments(printforms::formType(formId)))
            printforms::printForm(button->window(), db, formId, preview, *arguments);
    button->setDown(false);
}

} // namespace

QVBoxLayout *makePrintBar(QSqlDatabase db, const QString &previewCaption, EditorPrinting printing,
                          app::UserPrompt &prompt, QWidget *parent)
{
    auto *print = new QPushButton(printing.printCaption, parent);
    print->setObjectName(QStringLiteral("btnDruck"));
    auto *preview = new QPushButton(previewCaption, parent);
    preview->setObjectName(QStringLiteral("btnVorschau"));
    for (QPushButton *button : {print, preview}) {
        button->setAutoDefault(false);
        // The lambda copies printing and the database handle but holds prompt by reference, so the
        // prompt must outlive the buttons; button == preview tells which of the two was pressed.
        QObject::connect(button, &QPushButton::clicked, button, [db, button, printing, preview, &prompt] {
            printChosenForm(db, button, printing, button == preview, prompt);
        });
    }
    auto *bar = new QVBoxLayout;
    bar->addWidget(print);
    bar->addWidget(preview);
    return bar;
}

} // namespace tekvora::masterdata
