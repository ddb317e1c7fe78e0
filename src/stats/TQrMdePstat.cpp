/*
 * Builds the staff statistics with activity durations: one query reads every person record with
 * SC_Seq = 1, ordered by staff number and start. The detail band prints each record as one line
 * with person, times, activity number, activity duration and site number. The summary totals the
 * presence and the activity durations, tied to their fields through matching indexes in
 * createStaffWithActivities.
 */
#include "stats/TQrMdePstat.h"

#include "report/ReportTexts.h"
#include "stats/StatsReportParts.h"

namespace tekvora::stats {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    declarePageHeader(report, QStringLiteral("Personalstatistik mit Tätigkeitsdauer"));
    declareTitleBand(report, QStringLiteral("Berichtszeitraum"), QStringLiteral("Filterbedingung"));

    // The titles sit on a column header band with a rule below; each title's x and width match the
    // detail field under it, e.g. 490 and 80 for T-Dauer.
    Element &columns = report.addBand(QStringLiteral("ColumnHeaderBand1"), BandType::ColumnHeader, 27);
    columns.frame.drawBottom = true;
    addColumnTitle(report, QStringLiteral("QRLabelMitarbeiter"), {0, 5, 175, 19}, QStringLiteral("Mitarbeiter"));
    addColumnTitle(report, QStringLiteral("QRLabelBeginn"), {180, 5, 110, 19}, QStringLiteral("Beginn"));
    addColumnTitle(report, QStringLiteral("QRLabelEnde"), {295, 5, 50, 19}, QStringLiteral("Ende"));
    addColumnTitle(report, QStringLiteral("QRLabelDauer"), {350, 5, 80, 19}, QStringLiteral("Dauer")).alignment =
        Alignment::Right;
    addColumnTitle(report, QStringLiteral("QRLabelTNr"), {440, 5, 45, 19}, QStringLiteral("T.-Nr."));
    addColumnTitle(report, QStringLiteral("QRLabelTDauer"), {490, 5, 80, 19}, QStringLiteral("T-Dauer")).alignment =
        Alignment::Right;
    addColumnTitle(report, QStringLiteral("QRLabelObjekt"), {585, 5, 118, 19}, QStringLiteral("Objekt"));

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 20);
    // Number and name share the Mitarbeiter column: 0 to 40 and 45 to 175, while the title spans 0
    // to 175.
    report.addDataField(QStringLiteral("QRDBTextPersNr"), {0, 2, 40, 17}, QStringLiteral("SC_PersNr"));
    report.addDataField(QStringLiteral("QRDBTextPersname"), {45, 2, 130, 17}, QStringLiteral("SC_Persname"));
    // Begin prints date and time, while end prints only the time in a column 50 wide.
    report.addDataField(QStringLiteral("QRDBTextStartPers"), {180, 2, 110, 17}, QStringLiteral("SC_StartPers")).mask =
        QStringLiteral("dd.mm.yyyy hh:nn");
    report.addDataField(QStringLiteral("QRDBTextEndPers"), {295, 2, 50, 17}, QStringLiteral("SC_EndPers")).mask =
        QStringLiteral("hh:nn");
    addDurationField(report, QStringLiteral("QRDBTextDauerPers"), {350, 2, 80, 17}, QStringLiteral("SC_DauerPers"));
    report.addDataField(QStringLiteral("QRDBTextTaetigNr"), {440, 2, 45, 17}, QStringLiteral("SC_TaetigNr"));
    addDurationField(report, QStringLiteral("QRDBTextDauerJob"), {490, 2, 80, 17}, QStringLiteral("SC_DauerJob"));
    // Only the site number prints, in the 118 wide column; no description is shown.
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {585, 2, 118, 17}, QStringLiteral("SC_ObjNr"));

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 58);
    summary.frame.drawTop = true;
    // The caption ends at x 340, just left of the presence total at 350.
    report.addLabel(QStringLiteral("QRLabelSumme"), {180, 8, 160, 19}, QStringLiteral("Stundensumme")).alignment =
        Alignment::Right;
    addTotalField(report, QStringLiteral("QRExprSummePers"), {350, 8, 80, 19});
    addTotalField(report, QStringLiteral("QRExprSummeJob"), {490, 8, 80, 19});
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 34, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createStaffWithActivities(const ReportRequest &request)
{
    const StatsReportTexts texts = StatsReportTexts::of(request);
    auto report = std::make_unique<Report>(QStringLiteral("TQrMdePstat"), QStringLiteral("Personalstatistik_Mde"));
    declareLayout(*report);

    // Index 0 ties the presence duration to QRExprSummePers and index 1 the activity duration to
    // QRExprSummeJob.
    const auto filled = fillStatsReport(
        *report, request, texts, {{QStringLiteral("QRDBTextDauerPers"), 0}, {QStringLiteral("QRDBTextDauerJob"), 1}},
        {{QStringLiteral("QRExprSummePers"), 0}, {QStringLiteral("QRExprSummeJob"), 1}},
        QStringLiteral("SELECT * FROM MdePJ WHERE SC_Seq = 1 ORDER BY SC_PersNr, SC_StartPers"));
    if (!filled)
        return filled.error();
    return report;
}

} // namespace tekvora::stats
