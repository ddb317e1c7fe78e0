#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The activities of one site (argument "site", its number), portrait: every row whose `TS_Objekt` is that number, with
/// the activity's card barcode.
app::Result<std::unique_ptr<report::Report>> createSiteActivityList(const report::ReportRequest &request);

} // namespace tekvora::lists
