#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The site list: the sites marked "Wahl" that pass the filter mode (argument "mode", 1 active,
/// 2 inactive, else all; 1 by default), in the order of the site editor's index (argument "index",
/// the site number by default), each with its site barcode.
app::Result<std::unique_ptr<report::Report>> createSiteList(const report::ReportRequest &request);

} // namespace tekvora::lists
