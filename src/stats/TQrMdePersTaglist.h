#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// The daily list of one employee: the person records of the staff number on the date in order
/// of time, under a site group at every change of site that shows the site's stay; totals of the
/// printed stays and of the presence times.
app::Result<std::unique_ptr<report::Report>> createDailyList(const report::ReportRequest &request);

} // namespace tekvora::stats
