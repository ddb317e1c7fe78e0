#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// Staff statistics with activities: one line per marked person record with its presence and
/// activity time; totals of both.
app::Result<std::unique_ptr<report::Report>> createStaffWithActivities(const report::ReportRequest &request);

} // namespace tekvora::stats
