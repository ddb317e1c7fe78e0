/*
 * Builds the activity statistics report and fills it from the marked rows of MdePJ. declareLayout
 * sets up the page header, title, column header, detail, summary and footer bands.
 * createActivities then fills them in the order the request asks for. The layout must be declared
 * before filling, because the fill step finds the duration and total fields by their object names.
 * Each detail line shows activity, start, end, activity duration, staff number, person duration
 * and object, and the summary totals both durations.
 */
#include "stats/TQrMdeTStat.h"

#include "report/ReportTexts.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsReportParts.h"

namespace tekvora::stats {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    declarePageHeader(report, QStringLiteral("Tätigkeiten-Statistik"));
    declareTitleBand(report, QStringLiteral("Berichtszeitraum"), QStringLiteral("Filterbedingung"));

    // The column header band is 27 high with a rule under it. Its titles sit at y 5 and use the x
    // positions of the detail fields below, so each title lines up with its column.
    Element &columns = report.addBand(QStringLiteral("ColumnHeaderBand1"), BandType::ColumnHeader, 27);
    columns.frame.drawBottom = true;
    addColumnTitle(report, QStringLiteral("QRLabelTaetigkeit"), {0, 5, 190, 19}, QStringLiteral("Tätigkeit"));
    addColumnTitle(report, QStringLiteral("QRLabelBeginn"), {195, 5, 110, 19}, QStringLiteral("Beginn"));
    addColumnTitle(report, QStringLiteral("QRLabelEnde"), {310, 5, 45, 19}, QStringLiteral("Ende"));
    addColumnTitle(report, QStringLiteral("QRLabelDauer"), {360, 5, 80, 19}, QStringLiteral("Dauer")).alignment =
        Alignment::Right;
    addColumnTitle(report, QStringLiteral("QRLabelPersNr"), {450, 5, 55, 19}, QStringLiteral("PersNr."));
    addColumnTitle(report, QStringLiteral("QRLabelDauerMA"), {505, 5, 80, 19}, QStringLiteral("Dauer MA")).alignment =
        Alignment::Right;
    addColumnTitle(report, QStringLiteral("QRLabelObjekt"), {600, 5, 103, 19}, QStringLiteral("Objekt"));

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 20);
    report.addDataField(QStringLiteral("QRDBTextTaetigNr"), {0, 2, 35, 17}, QStringLiteral("SC_TaetigNr"));
    report.addDataField(QStringLiteral("QRDBTextTaetigText"), {40, 2, 150, 17}, QStringLiteral("SC_TaetigText"));
    // The start shows date and time, while the end mask keeps only the time of day, so each line
    // carries the date once.
    report.addDataField(QStringLiteral("QRDBTextStartJob"), {195, 2, 110, 17}, QStringLiteral("SC_StartJob")).mask =
        QStringLiteral("dd.mm.yyyy hh:nn");
    report.addDataField(QStringLiteral("QRDBTextEndJob"), {310, 2, 45, 17}, QStringLiteral("SC_EndJob")).mask =
        QStringLiteral("hh:nn");
    addDurationField(report, QStringLiteral("QRDBTextDauerJob"), {360, 2, 80, 17}, QStringLiteral("SC_DauerJob"));
    report.addDataField(QStringLiteral("QRDBTextPersNr"), {450, 2, 50, 17}, QStringLiteral("SC_PersNr"));
    addDurationField(report, QStringLiteral("QRDBTextDauerPers"), {505, 2, 80, 17}, QStringLiteral("SC_DauerPers"));
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {600, 2, 103, 17}, QStringLiteral("SC_ObjNr"));

    // The summary band is 58 high with a rule above. The sums sit at y 8 and the end-of-list note
    // at y 34, below them.
    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 58);
    summary.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelSumme"), {195, 8, 160, 19}, QStringLiteral("Stundensumme")).alignment =
        Alignment::Right;
    // The two total fields take the x and width of the duration columns (360 and 505, 80 wide), so
    // each sum stands under the column it adds up.
    addTotalField(report, QStringLiteral("QRExprSummeJob"), {360, 8, 80, 19});
    addTotalField(report, QStringLiteral("QRExprSummePers"), {505, 8, 80, 19});
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 34, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createActivities(const ReportRequest &request)
{
    const StatsReportTexts texts = StatsReportTexts::of(request);
    auto report = std::make_unique<Report>(QStringLiteral("TQrMdeTStat"), QStringLiteral("Taetigkeitsstatistik_Mde"));
    declareLayout(*report);

    // Any order argument other than "time", including a missing one, sorts by activity number
    // first and then by start.
    const bool byTime = request.arguments.value(kOrderArgument).toString() == QLatin1String("time");
    // Each duration field and total field is paired with an index: 0 for the person fields and 1
    // for the activity fields. Only rows with SC_Seq = 1 are selected.
    const auto filled = fillStatsReport(
        *report, request, texts, {{QStringLiteral("QRDBTextDauerPers"), 0}, {QStringLiteral("QRDBTextDauerJob"), 1}},
        {{QStringLiteral("QRExprSummePers"), 0}, {QStringLiteral("QRExprSummeJob"), 1}},
        QStringLiteral("SELECT * FROM MdePJ WHERE SC_Seq = 1")
            + (byTime ? QStringLiteral(" ORDER BY SC_StartJob, SC_TaetigNr")
                      : QStringLiteral(" ORDER BY SC_TaetigNr, SC_StartJob")));
    // On a failed fill only the error goes back, and the built report is freed with its
    // unique_ptr.
    if (!filled)
        return filled.error();
    return report;
}

} // namespace tekvora::stats
