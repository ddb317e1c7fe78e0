#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// Site statistics with activities: the marked visits with their stays and, below each, the
/// activity times of its person records; totals of stays and activity times.
app::Result<std::unique_ptr<report::Report>> createSitesWithActivities(const report::ReportRequest &request);

} // namespace tekvora::stats
