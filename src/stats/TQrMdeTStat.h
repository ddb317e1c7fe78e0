#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// Activity statistics: one line per marked person record with its activity and presence time,
/// by activity number or by time as the caller chose; totals of both.
app::Result<std::unique_ptr<report::Report>> createActivities(const report::ReportRequest &request);

} // namespace tekvora::stats
