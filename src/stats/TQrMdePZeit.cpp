/*
 * Builds the staff time list of one employee. createStaffTimes reads the staff number and period
 * from the request arguments, looks up the name and puts number and name into the filter text. It
 * then lays out the bands and has fillStatsReport query that person's records. The detail band
 * prints each record's presence time, which the single summary total adds up.
 */
#include "stats/TQrMdePZeit.h"

#include "report/ReportTexts.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsReportParts.h"

namespace tekvora::stats {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    declarePageHeader(report, QStringLiteral("Arbeitszeitliste"));
    declareTitleBand(report, QStringLiteral("Zeitraum"), QStringLiteral("Mitarbeiter"));

    // The titles sit on a column header band with a rule below; their x and width match the detail
    // fields, e.g. 250 and 85 for the duration.
    Element &columns = report.addBand(QStringLiteral("ColumnHeaderBand1"), BandType::ColumnHeader, 27);
    columns.frame.drawBottom = true;
    addColumnTitle(report, QStringLiteral("QRLabelBeginn"), {0, 5, 120, 19}, QStringLiteral("Beginn"));
    addColumnTitle(report, QStringLiteral("QRLabelEnde"), {125, 5, 120, 19}, QStringLiteral("Ende"));
    addColumnTitle(report, QStringLiteral("QRLabelDauer"), {250, 5, 85, 19}, QStringLiteral("Dauer")).alignment =
        Alignment::Right;
    // The title spans 350 to 703, the same span the object number and description share in the
    // detail band.
    addColumnTitle(report, QStringLiteral("QRLabelObjekt"), {350, 5, 353, 19}, QStringLiteral("Objekt"));

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 20);
    report.addDataField(QStringLiteral("QRDBTextStartPers"), {0, 2, 120, 17}, QStringLiteral("SC_StartPers")).mask =
        QStringLiteral("dd.mm.yyyy hh:nn");
    report.addDataField(QStringLiteral("QRDBTextEndPers"), {125, 2, 120, 17}, QStringLiteral("SC_EndPers")).mask =
        QStringLiteral("dd.mm.yyyy hh:nn");
    addDurationField(report, QStringLiteral("QRDBTextDauerPers"), {250, 2, 85, 17}, QStringLiteral("SC_DauerPers"));
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {350, 2, 55, 17}, QStringLiteral("SC_ObjNr"));
    report.addDataField(QStringLiteral("QRDBTextObjBez"), {410, 2, 293, 17}, QStringLiteral("SC_ObjBez"));

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 58);
    summary.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelSumme"), {0, 8, 240, 19}, QStringLiteral("Stundensumme")).alignment =
        Alignment::Right;
    addTotalField(report, QStringLiteral("QRExprSummePers"), {250, 8, 85, 19});
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 34, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createStaffTimes(const ReportRequest &request)
{
    StatsReportTexts texts = StatsReportTexts::of(request);
    // A staff argument that is not a number gives 0 by toInt, and an unparsable date gives an
    // invalid QDate; both are passed on as they are.
    const int staffNr = request.arguments.value(kStaffArgument).toInt();
    const QDate from = QDate::fromString(request.arguments.value(kFromArgument).toString(), kArgumentDateFormat);
    const QDate to = QDate::fromString(request.arguments.value(kToArgument).toString(), kArgumentDateFormat);
    // A failing name lookup ends the call before any layout is built.
    const auto name = staffName(request.db, staffNr, from, to);
    if (!name)
        return name.error();
    // The person label takes the person text where the other reports show the filter.
    texts.filter = (QString::number(staffNr) + QLatin1Char(' ') + name.value()).trimmed();

    // The query binds, in order, the staff number, the first day and the day after the last, so
    // from equal to to covers exactly that one day.
    auto report = std::make_unique<Report>(QStringLiteral("TQrMdePZeit"), QStringLiteral("Personalzeiten_Mde"));
    declareLayout(*report);
    // The tour date is a date; comparing with the next day also takes a date stored with 00:00.
    const auto filled = fillStatsReport(*report, request, texts, {{QStringLiteral("QRDBTextDauerPers"), 0}},
                                        {{QStringLiteral("QRExprSummePers"), 0}},
                                        QStringLiteral("SELECT * FROM MdePJ WHERE SC_PersNr = ? AND SC_TourDate >= ?"
                                                       " AND SC_TourDate < ? ORDER BY SC_PersNr, SC_StartPers"),
                                        {staffNr, from, to.addDays(1)});
    if (!filled)
        return filled.error();
    return report;
}

} // namespace tekvora::stats
