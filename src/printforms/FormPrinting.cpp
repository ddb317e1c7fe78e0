/*
 * Builds the report that prints a form: the type comes from the form ID, the type's report is
 * created from the request, and the form's definition file is applied.
 */
#include "printforms/FormPrinting.h"

#include "app/UserPrompt.h"
#include "printforms/DefinitionReader.h"
#include "printforms/FormIds.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ReportTypes.h"

#include <QFileInfo>

namespace tekvora::printforms {

app::Result<std::unique_ptr<report::Report>> prepareForm(int formId, const report::ReportRequest &request,
                                                         app::UserPrompt &prompt)
{
    const int type = formType(formId);
    const ReportType *reportType = reportTypeOfForm(type);
    if (!reportType)
        return app::failure(texts::reportNotAssigned(type));
    auto report = reportType->create(request);
    if (!report)
        return report;
    const QString path = definitionFilePath(request.dirs, formId);
    // Only the built-in form, whose ID equals the type, may skip a missing file. A variant's
    // missing file goes through applyDefinitionFile, and its error is shown.
    if (formId == type && !QFileInfo::exists(path))
        return report;
    // The form still prints, in its built-in layout.
    if (const app::Result<> applied = applyDefinitionFile(*report.value(), path); !applied)
        prompt.inform(applied.errorText());
    return report;
}

} // namespace tekvora::printforms
