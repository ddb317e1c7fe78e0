#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The staff list: the active employees in the order of the shared staff lookup, each with the badge barcode of its
/// staff number.
app::Result<std::unique_ptr<report::Report>> createStaffList(const report::ReportRequest &request);

} // namespace tekvora::lists
