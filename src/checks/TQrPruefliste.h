#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::checks {

/// The form type of the report "Prüfliste".
inline constexpr int kCheckListForm = 96000;

/// The argument naming the severities printed ("kritisch,warnung"); all when it is missing.
inline const QString kSeverityArgument = QStringLiteral("severity");

/// The report "Prüfliste": the exceptions of the period of the arguments "from" and "to" (TT.MM.JJJJ), most
/// urgent first, with their counts per severity.
app::Result<std::unique_ptr<report::Report>> createCheckListReport(const report::ReportRequest &request);

} // namespace tekvora::checks
