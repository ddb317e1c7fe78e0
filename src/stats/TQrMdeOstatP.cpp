#include "stats/TQrMdeOstatP.h"

#include "stats/StatsVisitReport.h"

namespace tekvora::stats {

app::Result<std::unique_ptr<report::Report>> createSitesWithStaff(const report::ReportRequest &request)
{
    const VisitLines staff{QStringLiteral("Mitarbeiter"), QStringLiteral("SC_PersNr"),
                           QStringLiteral("SC_Persname"), QStringLiteral("SC_StartPers"),
                           QStringLiteral("SC_EndPers"),  QStringLiteral("SC_DauerPers")};
    // The person total stands on the second line without a caption of its own.
    return createVisitReport(request, QStringLiteral("TQrMdeOstatP"), QStringLiteral("Tourzeiten_Mde"),
                             QStringLiteral("Objektstatistik mit Personalzeiten"), staff, QString());
}

} // namespace tekvora::stats
