#include "printforms/ReportTypes.h"

#include "lists/TQRBankList1.h"
#include "stats/StatsPrintJob.h"
#include "stats/TQrMdeOKumul.h"
#include "stats/TQrMdeOstatP.h"
#include "stats/TQrMdeOstatT.h"
#include "stats/TQrMdePZeit.h"
#include "stats/TQrMdePersTaglist.h"
#include "stats/TQrMdePstat.h"
#include "stats/TQrMdeTStat.h"

namespace tekvora::printforms {

namespace {

// What every statistics report takes, and what some take further.
QList<ReportArgument> statsArguments(const QList<ReportArgument> &further = {})
{
    return QList<ReportArgument>{
               {stats::kTitleArgument, QStringLiteral("Titel, wenn das Formular keinen Untertitel hat")},
               {stats::kPeriodArgument, QStringLiteral("Text des Berichtszeitraums")},
               {stats::kFilterArgument, QStringLiteral("Text der Filterbedingung")},
               {stats::kHourMinuteArgument, QStringLiteral("1: Dauern in Stunden und Minuten")},
           }
           + further;
}

} // namespace

const QList<ReportType> &reportTypes()
{
    static const QList<ReportType> types{
        {{45000}, QStringLiteral("TQRBankList1"), QStringLiteral("Bankenliste"), {}, &lists::createBankList},
        {{95000},
         QStringLiteral("TQrMdeOstatT"),
         QStringLiteral("Objektstatistik mit Tätigkeiten (markierte Besuche)"),
         statsArguments(),
         &stats::createSitesWithActivities},
        {{95100},
         QStringLiteral("TQrMdeOstatP"),
         QStringLiteral("Objektstatistik mit Personal (markierte Besuche)"),
         statsArguments(),
         &stats::createSitesWithStaff},
        {{94000},
         QStringLiteral("TQrMdePstat"),
         QStringLiteral("Personalstatistik mit Tätigkeiten (markierte Sätze)"),
         statsArguments(),
         &stats::createStaffWithActivities},
        {{94100},
         QStringLiteral("TQrMdePZeit"),
         QStringLiteral("Personalzeiten eines Mitarbeiters"),
         statsArguments({{stats::kStaffArgument, QStringLiteral("Personalnummer")},
                         {stats::kFromArgument, QStringLiteral("erster Tag (TT.MM.JJJJ)")},
                         {stats::kToArgument, QStringLiteral("letzter Tag (TT.MM.JJJJ)")}}),
         &stats::createStaffTimes},
        {{94200},
         QStringLiteral("TQrMdePersTaglist"),
         QStringLiteral("Tagesliste eines Mitarbeiters"),
         {{stats::kStaffArgument, QStringLiteral("Personalnummer")},
          {stats::kDateArgument, QStringLiteral("Tag (TT.MM.JJJJ)")},
          {stats::kHourMinuteArgument, QStringLiteral("1: Dauern in Stunden und Minuten")}},
         &stats::createDailyList},
        {{93000},
         QStringLiteral("TQrMdeTStat"),
         QStringLiteral("Tätigkeitenstatistik (markierte Sätze)"),
         statsArguments({{stats::kOrderArgument, QStringLiteral("nr (Tätigkeitsnummer) oder time (Datum/Uhrzeit)")}}),
         &stats::createActivities},
        {{92000},
         QStringLiteral("TQrMdeOKumul"),
         QStringLiteral("Objektstatistik kumuliert (markierte Besuche)"),
         statsArguments(),
         &stats::createAccumulatedSites},
    };
    return types;
}

const ReportType *reportTypeOfForm(int formType)
{
    for (const ReportType &type : reportTypes())
        if (type.formTypes.contains(formType))
            return &type;
    return nullptr;
}

const ReportType *reportTypeNamed(const QString &name)
{
    for (const ReportType &type : reportTypes())
        if (type.name.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

} // namespace tekvora::printforms
