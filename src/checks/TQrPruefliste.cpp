/*
 * Builds the "Prüfliste" report: it declares the bands and fields, then, unless only the layout is
 * asked for, runs the checks over the requested period and prints the findings of the requested
 * severities. The arguments "from", "to" and "severity" are parsed by checkRequestOf. checkPeriod
 * yields the check points, which are filtered and turned into rows in the order of kColumns and
 * handed to fillStatsReport as MemoryRows. The summary line gets its text at print time from the
 * counts of the printed points. A failure in parsing, checking or filling returns that error
 * instead of the report.
 */
#include "checks/TQrPruefliste.h"

#include "checks/CheckRules.h"
#include "checks/CheckRun.h"
#include "checks/ChecksTexts.h"
#include "report/ReportTexts.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsReportParts.h"

namespace tekvora::checks {

using namespace report;

namespace {

// The column names of the in-memory rows: each row built in createCheckListReport lists its values
// in this order, and the detail fields bind to these names.
const QStringList kColumns{QStringLiteral("Schwere"), QStringLiteral("Datum"), QStringLiteral("PersNr"),
                           QStringLiteral("ObjNr"),   QStringLiteral("Regel"), QStringLiteral("Text")};

// Each column title shares its x and width with its detail field (0/70, 75/80, 160/60, 225/60,
// 290/413), so values sit under their titles; 290 + 413 = 703 is also the width of the summary
// line and the right edge of the text field.
void declareLayout(Report &report)
{
    stats::declarePageHeader(report, texts::listCaption);
    stats::declareTitleBand(report, texts::periodCaption, texts::columnSeverity);

    Element &columns = report.addBand(QStringLiteral("ColumnHeaderBand1"), BandType::ColumnHeader, 27);
    columns.frame.drawBottom = true;
    stats::addColumnTitle(report, QStringLiteral("QRLabelSchwere"), {0, 5, 70, 19}, texts::columnSeverity);
    stats::addColumnTitle(report, QStringLiteral("QRLabelTag"), {75, 5, 80, 19}, texts::columnDate);
    stats::addColumnTitle(report, QStringLiteral("QRLabelPersNr"), {160, 5, 60, 19}, texts::columnStaffNumber);
    stats::addColumnTitle(report, QStringLiteral("QRLabelObjNr"), {225, 5, 60, 19}, texts::columnSite);
    stats::addColumnTitle(report, QStringLiteral("QRLabelRegel"), {290, 5, 413, 19}, texts::columnRule);

    // The text says what is wrong and what to do: it gets a line of its own, up to three lines.
    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 70);
    report.addDataField(QStringLiteral("QRDBTextSchwere"), {0, 4, 70, 17}, QStringLiteral("Schwere")).font.style.bold =
        true;
    report.addDataField(QStringLiteral("QRDBTextDatum"), {75, 4, 80, 17}, QStringLiteral("Datum")).mask =
        QStringLiteral("dd.mm.yyyy");
    report.addDataField(QStringLiteral("QRDBTextPersNr"), {160, 4, 60, 17}, QStringLiteral("PersNr"));
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {225, 4, 60, 17}, QStringLiteral("ObjNr"));
    report.addDataField(QStringLiteral("QRDBTextRegel"), {290, 4, 413, 17}, QStringLiteral("Regel"));
    // The text starts at y 22, below the first row's fields (4 + 17 = 21), and with its 46 points
    // of height ends at 68, inside the detail band's 70.
    Element &text = report.addDataField(QStringLiteral("QRDBTextText"), {75, 22, 628, 46}, QStringLiteral("Text"));
    text.wordWrap = true;
    text.font.size = 9;

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 58);
    summary.frame.drawTop = true;
    // The expression is given no formula here; its text is set by the onPrint handler in
    // createCheckListReport.
    report.addExpression(QStringLiteral("QRExprAnzahl"), {0, 8, 703, 19}).font.style.bold = true;
    report.addLabel(QStringLiteral("QRLabelEndeListe"), {0, 34, 200, 19}, report::texts::endOfList).font.style.italic =
        true;

    stats::declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createCheckListReport(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQrPruefliste"), texts::listCaption);
    declareLayout(*report);
    // A layout-only request returns before any argument is read or the database is touched.
    if (request.layoutOnly)
        return report;

    const QVariantMap &arguments = request.arguments;
    const app::Result<CheckRequest> asked =
        checkRequestOf(arguments.value(stats::kFromArgument).toString(), arguments.value(stats::kToArgument).toString(),
                       arguments.value(kSeverityArgument).toString());
    if (!asked)
        return asked.error();
    const CheckRequest &check = asked.value();
    // The report's own clock gives the day against which visits count as booked in the future.
    const app::Result<QList<CheckPoint>> points = checkPeriod(request.db, check.period, report->now().date());
    if (!points)
        return points.error();

    // Rows and points are collected side by side so that the summary counts cover exactly the
    // printed rows, not every finding of the period.
    QList<QVariantList> rows;
    QList<CheckPoint> printed;
    for (const CheckPoint &point : points.value()) {
        if (!check.severities.contains(point.severity))
            continue;
        printed << point;
        rows << QVariantList{severityText(point.severity), point.date,
                             numberText(point.persNr),     numberText(point.objNr),
                             ruleDef(point.rule).caption,  point.text};
    }
    // The lambda holds its own copy of the printed points, so it still has them when the report
    // prints after this function has returned.
    report->onPrint(QStringLiteral("QRExprAnzahl"), [printed](PrintedElement &element) {
        element.text = texts::listCounts(countOf(printed, Severity::Critical), countOf(printed, Severity::Warning),
                                         countOf(printed, Severity::Note));
    });

    // The title band shows the period and the chosen severities.
    const stats::StatsReportTexts titles{{}, check.period.text(), severitiesText(check.severities), false};
    if (const app::Result<void> filled =
            stats::fillStatsReport(*report, request, titles, std::make_unique<MemoryRows>(kColumns, rows));
        !filled)
        return filled.error();
    return report;
}

} // namespace tekvora::checks
