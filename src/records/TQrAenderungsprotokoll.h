#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::records {

/// The form type of "Änderungsprotokoll", which is also its print-form group.
inline constexpr int kAuditForm = 99000;

/// "Änderungsprotokoll": the journal rows of a period (arguments "from", "to", optionally "staff", "site",
/// "user", see AuditQuery.h), one line per changed field with when, who, from where, the record by its start,
/// site and employee, old → new and the reason; month closes, reopenings and restores among them.
app::Result<std::unique_ptr<report::Report>> createAuditReport(const report::ReportRequest &request);

} // namespace tekvora::records
