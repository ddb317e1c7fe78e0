#pragma once

#include "app/Result.h"
#include "report/Report.h"
#include "report/ReportRequest.h"

#include <memory>

namespace tekvora::stats {

/// What a site statistics report prints under each visit: one line per person record of the
/// visit, with these fields and the column title over the number and text.
struct VisitLines
{
    QString columnTitle; ///< "Tätigkeit" or "Mitarbeiter"
    QString numberField;
    QString textField;
    QString startField;
    QString endField;
    QString durationField;
};

/// A site statistics report (TQrMdeOstatT, TQrMdeOstatP): per marked visit a band with the site,
/// its stay (the site total) and the column titles, below it the visit's person records (the
/// line total). The summary prints "Stundensumme Objekte" and the line total under it, with
/// `lineTotalCaption` when that is not empty.
app::Result<std::unique_ptr<report::Report>> createVisitReport(const report::ReportRequest &request,
                                                               const QString &name, const QString &layoutTitle,
                                                               const QString &subTitle, const VisitLines &lines,
                                                               const QString &lineTotalCaption);

} // namespace tekvora::stats
