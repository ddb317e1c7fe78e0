/*
 * Lets the user choose a print form from the QrFrmDef rows of one selection group and returns the
 * form number that resolvePrintFormChoice settles on from the new choice and the field's current
 * form. The select groups are brought up to date before the list is shown. If that fails, the user
 * sees the error and gets the field's form (or 0) back without any dialog. The dialog's position
 * is taken from the anchor widget, else from the main window's frame, else from the primary
 * screen.
 */
#include "masterdata/ui/PrintFormChoice.h"

#include "app/UserPrompt.h"
#include "masterdata/PrintFormChoiceRules.h"
#include "masterdata/PrintFormField.h"
#include "masterdata/PrintFormGroups.h"
#include "masterdata/MasterDataTexts.h"
#include "app/ui/WindowPlacement.h"
#include "masterdata/ui/TF_DbSelect.h"
#include "printforms/FormIds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tekvora::masterdata {

namespace {

// Each branch hands printFormChoiceTopLeft only one reference: the anchor's rectangle in screen
// coordinates, or else a frame to place within.
QPoint choiceTopLeft(QWidget *anchor)
{
    if (anchor)
        return printFormChoiceTopLeft(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), {});
    if (QWidget *main = app::mainWindow())
        return printFormChoiceTopLeft(std::nullopt, app::frameRect(*main));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without any screen an empty QRect is passed.
    return printFormChoiceTopLeft(std::nullopt, screen ? screen->availableGeometry() : QRect());
}

} // namespace

int choosePrintForm(QSqlDatabase db, QWidget *anchor, PrintFormField *field, int baseNumber, bool post,
                    app::UserPrompt &prompt)
{
    std::optional<int> fieldForm;
    if (field)
        fieldForm = field->formNumber();

    // The error text is appended to the fixed message, and the caller still gets a usable form
    // number.
    if (const app::Result<void> grouped = updatePrintFormSelectGroups(db); !grouped) {
        prompt.error(texts::printFormsNotRead + grouped.errorText());
        return fieldForm.value_or(0);
    }
    DbSelectRequest request;
    request.db = std::move(db);
    request.table = QStringLiteral("QrFrmDef");
    request.keyField = QStringLiteral("QF_ID");
    request.columns = {
        {QStringLiteral("QF_ID"), texts::formIdColumn, 60},
        {QStringLiteral("Q_FileName"), texts::fileNameColumn, 120},
        {QStringLiteral("Q_Comment"), texts::descriptionLabel, 300},
    };
    request.gridHeight = 140;
    request.filter = {QStringLiteral("Q_SelectGroup = ?"), {printforms::selectionGroup(baseNumber)}};
    request.caption = texts::printFormChoiceCaption;
    request.topLeft = choiceTopLeft(anchor);

    // The dialog starts on the field's current form, or on key 0 without a field.
    QVariant key = fieldForm.value_or(0);
    QString sortField;
    std::optional<int> chosen;
    if (TF_DbSelect::choose(request, key, sortField, prompt, anchor ? anchor->window() : app::mainWindow()))
        chosen = key.toInt();

    // chosen stays empty on cancel, so the outcome then depends only on fieldForm.
    const PrintFormOutcome outcome = resolvePrintFormChoice(chosen, fieldForm);
    if (outcome.storeInField)
        field->setFormNumber(outcome.result, post);
    return outcome.result;
}

} // namespace tekvora::masterdata
