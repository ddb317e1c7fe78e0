#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::printforms {

/// The report of the form's type, filled from the request, with the form's definition file
/// applied: the built-in form of a type without a file prints the built-in layout as it is; an
/// unreadable file is reported and the built-in layout printed. Fails for a type without a report.
app::Result<std::unique_ptr<report::Report>> prepareForm(int formId, const report::ReportRequest &request,
                                                         app::UserPrompt &prompt);

} // namespace tekvora::printforms
