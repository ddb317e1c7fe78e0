/*
 * Drives a print or preview of one form. It resolves the form's report type, takes the build
 * guard, and prepares the report under a wait cursor. It then either opens the modal preview or
 * prints on paper. Each failure is reported through the prompt and ends the call.
 */
#include "printforms/ui/PrintForm.h"

#include "app/AppState.h"
#include "app/ui/DialogPrompt.h"
#include "app/ui/WaitCursor.h"
#include "printforms/FormIds.h"
#include "printforms/FormPrinting.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ReportBuildGuard.h"
#include "printforms/ReportTypes.h"
#include "report/ReportLayout.h"
#include "report/ui/PaperOutput.h"
#include "report/ui/ReportPreview.h"

namespace tekvora::printforms {

void printForm(QWidget *parent, QSqlDatabase db, int formId, bool preview, const QVariantMap &arguments)
{
    app::DialogPrompt prompt(parent);
    const ReportType *type = reportTypeOfForm(formType(formId));
    if (!type) {
        prompt.error(texts::reportNotAssigned(formType(formId)));
        return;
    }
    // The guard lives until the function returns, so it covers preparation, the modal preview and
    // printing. If it is not acquired, the call returns silently.
    const ReportBuildGuard guard(type->name);
    if (!guard.acquired())
        return;
    // The immediately invoked lambda limits the wait cursor to preparation alone.
    auto report = [&] {
        const app::WaitCursor wait;
        return prepareForm(formId, {db, app::appState().dirs, arguments}, prompt);
    }();
    if (!report) {
        prompt.error(report.errorText());
        return;
    }
    report::ReportLayout layout(*report.value());
    if (preview) {
        report::ReportPreview window(layout, app::appState().dirs.settingsFile(), parent);
        window.exec();
        return;
    }
    // The wait cursor is shown only while printing runs and is gone before any error message.
    const app::Result<void> printed = [&] {
        const app::WaitCursor wait;
        return report::printOnPaper(layout);
    }();
    if (!printed)
        prompt.error(printed.errorText());
}

} // namespace tekvora::printforms
