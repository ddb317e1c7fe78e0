#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The activities of one site (argument "site") as the landscape check list: card barcodes and 28 framed boxes per row
/// for the dates they were done.
app::Result<std::unique_ptr<report::Report>> createSiteCheckList(const report::ReportRequest &request);

} // namespace tekvora::lists
