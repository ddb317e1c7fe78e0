#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// Every site in number order with the activity rows linked to it by its key; no barcodes.
app::Result<std::unique_ptr<report::Report>> createAllSiteActivities(const report::ReportRequest &request);

} // namespace tekvora::lists
