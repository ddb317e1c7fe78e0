#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The bank list: code and name of every bank in the order of entry, under the company's list heading.
app::Result<std::unique_ptr<report::Report>> createBankList(const report::ReportRequest &request);

} // namespace tekvora::lists
