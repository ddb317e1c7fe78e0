#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The activity list: the activities whose selection mark is set, in the order of the shared activity lookup, each with
/// the card barcode of its number.
app::Result<std::unique_ptr<report::Report>> createActivityList(const report::ReportRequest &request);

} // namespace tekvora::lists
