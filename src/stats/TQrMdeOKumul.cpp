/*
 * Builds the accumulated site report: one grouped query sums the stay, presence and activity
 * durations per site. The detail band prints those three sums under column titles held in the
 * title band, and the summary band totals them. fillStatsReport ties each sum field to the total
 * of the same index.
 */
#include "stats/TQrMdeOKumul.h"

#include "report/ReportTexts.h"
#include "stats/StatsReportParts.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

using namespace report;

namespace {

// The three sums as the query names them, their totals in this order.
const QString kStay = QStringLiteral("SUM OF SC_Dauer");
const QString kPresence = QStringLiteral("SUM OF SC_DauerPers");
const QString kActivity = QStringLiteral("SUM OF SC_DauerJob");

void declareLayout(Report &report)
{
    declarePageHeader(report, texts::accumulatedTitle);
    // The column titles stand on the title band, under the period and the filter.
    declareTitleBand(report, QStringLiteral("Berichtszeitraum"), QStringLiteral("Filterbedingung"), 80);
    addColumnTitle(report, QStringLiteral("QRLabelObjekt"), {0, 56, 300, 19}, QStringLiteral("Objekt-Nr./Bezeichnung"));
    addColumnTitle(report, QStringLiteral("QRLabelAufenthalt"), {370, 56, 105, 19}, QStringLiteral("Aufenthaltsdauer"))
        .alignment = Alignment::Right;
    addColumnTitle(report, QStringLiteral("QRLabelPersonal"), {485, 56, 105, 19}, QStringLiteral("Personalzeit"))
        .alignment = Alignment::Right;
    addColumnTitle(report, QStringLiteral("QRLabelTaetigkeit"), {598, 56, 105, 19}, QStringLiteral("Tätigkeitszeit"))
        .alignment = Alignment::Right;

    // One detail row per grouped query row, that is per pair of site number and description.
    Element &site = report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 20);
    site.frame.drawTop = true;
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {0, 2, 55, 17}, QStringLiteral("SC_ObjNr"));
    report.addDataField(QStringLiteral("QRDBTextObjBez"), {60, 2, 300, 17}, QStringLiteral("SC_ObjBez"));
    // Each sum shares its x and width with one title above and one total below, e.g. 370 and 105
    // for the stay.
    addDurationField(report, QStringLiteral("QRDBTextSummeDauer"), {370, 2, 105, 17}, kStay);
    addDurationField(report, QStringLiteral("QRDBTextSummeDauerPers"), {485, 2, 105, 17}, kPresence);
    addDurationField(report, QStringLiteral("QRDBTextSummeDauerJob"), {598, 2, 105, 17}, kActivity);

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 58);
    summary.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelSumme"), {60, 8, 300, 19}, QStringLiteral("Stundensummen")).alignment =
        Alignment::Right;
    addTotalField(report, QStringLiteral("QRExprSummeDauer"), {370, 8, 105, 19});
    addTotalField(report, QStringLiteral("QRExprSummePers"), {485, 8, 105, 19});
    addTotalField(report, QStringLiteral("QRExprSummeJob"), {598, 8, 105, 19});
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 34, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createAccumulatedSites(const ReportRequest &request)
{
    const StatsReportTexts texts = StatsReportTexts::of(request);
    auto report = std::make_unique<Report>(QStringLiteral("TQrMdeOKumul"), QStringLiteral("Objektkumulation_Mde"));
    declareLayout(*report);

    // Indexes 0 to 2 pair each sum field with the total of the same index. Grouping by number and
    // description gives a site whose description differs between visits one row per description;
    // only rows with SC_Seq = 1 are summed.
    const auto filled = fillStatsReport(
        *report, request, texts,
        {{QStringLiteral("QRDBTextSummeDauer"), 0},
         {QStringLiteral("QRDBTextSummeDauerPers"), 1},
         {QStringLiteral("QRDBTextSummeDauerJob"), 2}},
        {{QStringLiteral("QRExprSummeDauer"), 0},
         {QStringLiteral("QRExprSummePers"), 1},
         {QStringLiteral("QRExprSummeJob"), 2}},
        QStringLiteral("SELECT SC_ObjNr, SC_ObjBez, Sum(SC_Dauer), Sum(SC_DauerPers), Sum(SC_DauerJob) FROM MdeObj"
                       " WHERE SC_Seq = 1 GROUP BY SC_ObjNr, SC_ObjBez ORDER BY SC_ObjNr"));
    if (!filled)
        return filled.error();
    return report;
}

} // namespace tekvora::stats
