/*
 * Prints the site statistics with activity lines by handing createVisitReport the activity fields
 * of the person records.
 */
#include "stats/TQrMdeOstatT.h"

#include "stats/StatsVisitReport.h"

namespace tekvora::stats {

app::Result<std::unique_ptr<report::Report>> createSitesWithActivities(const report::ReportRequest &request)
{
    // Fields in VisitLines order: title, number, text, start, end, duration; SC_DauerJob feeds the
    // captioned line total.
    const VisitLines activities{QStringLiteral("Tätigkeit"),     QStringLiteral("SC_TaetigNr"),
                                QStringLiteral("SC_TaetigText"), QStringLiteral("SC_StartJob"),
                                QStringLiteral("SC_EndJob"),     QStringLiteral("SC_DauerJob")};
    return createVisitReport(request, QStringLiteral("TQrMdeOstatT"), QStringLiteral("Tourzeiten_Mde"),
                             QStringLiteral("Objektstatistik mit Tätigkeitszeiten"), activities,
                             QStringLiteral("Stundensumme Tätigk."));
}

} // namespace tekvora::stats
