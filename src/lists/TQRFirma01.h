#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The company data sheet: the first company record with its list heading, letter footer and logo.
app::Result<std::unique_ptr<report::Report>> createCompanySheet(const report::ReportRequest &request);

} // namespace tekvora::lists
