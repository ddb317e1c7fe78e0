#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// The staff time list of one employee: the presence times of the person records of the staff
/// number whose tour date lies in the period; their total.
app::Result<std::unique_ptr<report::Report>> createStaffTimes(const report::ReportRequest &request);

} // namespace tekvora::stats
