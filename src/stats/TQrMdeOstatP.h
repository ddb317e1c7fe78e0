#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// Site statistics with staff: the marked visits with their stays and, below each, the presence
/// times of its person records; totals of stays and presence times.
app::Result<std::unique_ptr<report::Report>> createSitesWithStaff(const report::ReportRequest &request);

} // namespace tekvora::stats
