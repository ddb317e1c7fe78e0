/*
 * Builds one employee's daily list: the person records of the staff number on one tour date, each
 * joined to its visit for the site's stay, in order of start time. A group header at each change
 * of site number shows the site and its stay. The detail lines show start, activity and presence
 * time, and the summary adds the printed stays and the presence times. The title band reads
 * employee and day from a named record that createDailyList sets after filling, built from the
 * arguments and the looked up name.
 */
#include "stats/TQrMdePersTaglist.h"

#include "report/ReportTexts.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsReportParts.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

using namespace report;

namespace {

// The title band prints before the first row: it shows the employee and day from this record.
const QString kEmployeeRecord = QStringLiteral("Tagesliste");

void declareLayout(Report &report)
{
    declarePageHeader(report, QStringLiteral("Tagesliste vom"));

    Element &title = report.addBand(QStringLiteral("TitleBand1"), BandType::Title, 34);
    title.frame.drawTop = true;
    // Passing kEmployeeRecord makes this field and the two staff fields below read from the named
    // record instead of the current row.
    Element &day = report.addDataField(QStringLiteral("QRDBTextTourDate"), {0, 6, 130, 22},
                                       QStringLiteral("SC_TourDate"), kEmployeeRecord);
    day.mask = QStringLiteral("dd.mm.yyyy");
    day.font.size = 12;
    day.font.style.bold = true;
    addColumnTitle(report, QStringLiteral("QRLabelMitarbeiter"), {150, 8, 90, 19}, QStringLiteral("Mitarbeiter"));
    report.addDataField(QStringLiteral("QRDBTextPersNr"), {245, 8, 60, 19}, QStringLiteral("SC_PersNr"),
                        kEmployeeRecord);
    report.addDataField(QStringLiteral("QRDBTextPersName"), {310, 8, 393, 19}, QStringLiteral("SC_PersName"),
                        kEmployeeRecord);

    // The group breaks on SC_ObjNr only, so a site visited twice with another site in between gets
    // two headers and its stay printed twice.
    Element &site = report.addGroupHeader(QStringLiteral("QRGroupObjekt"), QStringLiteral("SC_ObjNr"), 50);
    site.frame.drawTop = true;
    addColumnTitle(report, QStringLiteral("QRLabelObjekt"), {0, 5, 55, 19}, QStringLiteral("Objekt"));
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {60, 5, 55, 19}, QStringLiteral("SC_ObjNr"));
    report.addDataField(QStringLiteral("QRDBTextObjBez"), {120, 5, 480, 19}, QStringLiteral("SC_ObjBez"));
    // The stay is bold to set it apart from the presence times printed below it in the same column
    // at x 615.
    addDurationField(report, QStringLiteral("QRDBTextDauer"), {615, 5, 88, 19}, QStringLiteral("SC_Dauer"))
        .font.style.bold = true;
    addColumnTitle(report, QStringLiteral("QRLabelBeginn"), {60, 28, 80, 19}, QStringLiteral("Beginn"));
    addColumnTitle(report, QStringLiteral("QRLabelTaetigkeit"), {150, 28, 300, 19}, QStringLiteral("Tätigkeit"));
    addColumnTitle(report, QStringLiteral("QRLabelDauer"), {615, 28, 88, 19}, QStringLiteral("Dauer")).alignment =
        Alignment::Right;

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 20);
    // Only the time is printed, since the query limits all rows to the one tour date shown in the
    // title.
    report.addDataField(QStringLiteral("QRDBTextStartPers"), {60, 2, 80, 17}, QStringLiteral("SC_StartPers")).mask =
        QStringLiteral("hh:nn:ss");
    report.addDataField(QStringLiteral("QRDBTextTaetigNr"), {150, 2, 40, 17}, QStringLiteral("SC_TaetigNr"));
    report.addDataField(QStringLiteral("QRDBTextTaetigText"), {195, 2, 410, 17}, QStringLiteral("SC_TaetigText"));
    addDurationField(report, QStringLiteral("QRDBTextDauerPers"), {615, 2, 88, 17}, QStringLiteral("SC_DauerPers"));

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 80);
    summary.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelSummeObjekte"), {300, 8, 300, 19}, texts::siteHoursTotal).alignment =
        Alignment::Right;
    // Index 0 makes this total add the stays printed by the group headers; QRExprSummeMA with
    // index 1 adds the presence times of the detail lines.
    addTotalField(report, QStringLiteral("QRExprSummeObjekte"), {615, 8, 88, 19});
    report.addLabel(QStringLiteral("QRLabelSummeMA"), {300, 30, 300, 19}, QStringLiteral("Stundensumme MA")).alignment =
        Alignment::Right;
    addTotalField(report, QStringLiteral("QRExprSummeMA"), {615, 30, 88, 19});
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 56, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createDailyList(const ReportRequest &request)
{
    const StatsReportTexts texts = StatsReportTexts::of(request);
    const int staffNr = request.arguments.value(kStaffArgument).toInt();
    // The range in the query runs from this day up to the next day exclusive, so only records with
    // this tour date are listed.
    const QDate day = QDate::fromString(request.arguments.value(kDateArgument).toString(), kArgumentDateFormat);
    auto report = std::make_unique<Report>(QStringLiteral("TQrMdePersTaglist"), QStringLiteral("Tagesliste_Mde"));
    declareLayout(*report);

    // Only the stay a site group prints counts: two visits in direct succession add the first.
    // The tour date is a date; comparing with the next day also takes a date stored with 00:00.
    const auto filled = fillStatsReport(
        *report, request, texts, {{QStringLiteral("QRDBTextDauer"), 0}, {QStringLiteral("QRDBTextDauerPers"), 1}},
        {{QStringLiteral("QRExprSummeObjekte"), 0}, {QStringLiteral("QRExprSummeMA"), 1}},
        QStringLiteral("SELECT P.SC_PersNr, P.SC_PersName, P.SC_StartPers, P.SC_DauerPers, P.SC_TaetigNr,"
                       " P.SC_ObjNr, P.SC_TaetigText, P.SC_TourDate, O.SC_Dauer, P.SC_ObjBez FROM MdePJ P"
                       " JOIN MdeObj O ON P.SC_Ref = O.SC_ID"
                       " WHERE P.SC_PersNr = ? AND P.SC_TourDate >= ? AND P.SC_TourDate < ? ORDER BY P.SC_StartPers"),
        {staffNr, day, day.addDays(1)});
    if (!filled)
        return filled.error();
    // The name lookup uses the day as both bounds of its period and runs only after the query has
    // succeeded.
    const auto name = staffName(request.db, staffNr, day, day);
    if (!name)
        return name.error();
    // The keys must match the fields the title band declares with kEmployeeRecord: SC_TourDate,
    // SC_PersNr and SC_PersName.
    report->setRecord(kEmployeeRecord, Row::fromMap({{QStringLiteral("SC_TourDate"), day},
                                                     {QStringLiteral("SC_PersNr"), staffNr},
                                                     {QStringLiteral("SC_PersName"), name.value()}}));
    return report;
}

} // namespace tekvora::stats
