#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// Accumulated site statistics: per site the sums of stays, presence and activity times of its
/// marked visits; totals of the three.
app::Result<std::unique_ptr<report::Report>> createAccumulatedSites(const report::ReportRequest &request);

} // namespace tekvora::stats
