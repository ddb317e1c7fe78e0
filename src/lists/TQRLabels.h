#pragma once

#include "app/Result.h"
#include "lists/LabelSets.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::lists {

/// The barcode label sheet: three labels across A4 with number, text and barcode, from a fresh
/// label table of the set's records (arguments "mode" for the sites' filter mode, "site" for a
/// site's activities), read in number order, selected rows only. The table goes with the report.
/// Without records: the error "Keine Datensätze gewählt", or an empty error text for staff, which
/// prints nothing without a word.
app::Result<std::unique_ptr<report::Report>> createLabelSheet(LabelSet set, const report::ReportRequest &request);

/// The label sheet of a filled label table, which goes with the report.
app::Result<std::unique_ptr<report::Report>> createLabelSheetOf(std::unique_ptr<LabelTable> table,
                                                                const QSqlDatabase &db);

} // namespace tekvora::lists
