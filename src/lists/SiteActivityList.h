#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

namespace tekvora::lists {

// What the two lists of one site's activities (portrait and the landscape check list) share.

/// Header and title band: the title "Tätigkeiten-Liste zu Objekt-Nr. " with the site's number
/// and search term, and the site's barcode.
void addSiteActivityHeader(report::Report &report, int width);

/// Furniture, title and rows for the site of argument "site": the rows whose `TS_Objekt` is its
/// number. Fails for a number without site. A request for the layout alone leaves the report as declared.
app::Result<void> fillSiteActivityList(report::Report &report, const report::ReportRequest &request);

} // namespace tekvora::lists
