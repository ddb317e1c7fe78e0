/*
 * Shared parts of the statistics reports. One set of functions declares the page header, title
 * band and page footer the same way for every report; another installs print hooks that fill in
 * texts and durations. fillStatsReport gives all hooks one shared StatsTotals: the title band's
 * hook zeroes it, each listed duration element adds what it printed to its slot, and each total
 * element prints a slot. The company record is loaded for the header, footer and logo before the
 * rows are attached. statisticsRows gives an empty row source when either statistics table is
 * missing.
 */
#include "stats/StatsReportParts.h"

#include "app/Durations.h"
#include "db/Schema.h"
#include "report/CompanyRecord.h"
#include "stats/StatsPrintJob.h"

#include <array>

namespace tekvora::stats {

using namespace report;

namespace {

/// The running totals of a report's total lines, in hours as printed. They start again at 0 when
/// the title prints, which is when a pass over the report begins.
struct StatsTotals
{
    // There are three slots, reached through at(), so an index of 3 or more throws
    // std::out_of_range.
    std::array<double, 3> hours{};
};
using StatsTotalsPtr = std::shared_ptr<StatsTotals>;

/// The print date, the sub-title (the handed-over title when the layout's caption is empty), the
/// period and the filter text; the totals start again with the title band.
void hookTitleTexts(Report &report, const StatsReportTexts &texts, const StatsTotalsPtr &totals)
{
    // The report is captured so the time is read when the label prints, giving text such as
    // "05.03.2009   14:30 Uhr".
    report.onPrint(QStringLiteral("QRLabelDruckdatum"), [list = &report](PrintedElement &element) {
        element.text = list->now().toString(QStringLiteral("dd.MM.yyyy   hh:mm")) + QStringLiteral(" Uhr");
    });
    // A caption set in the layout wins; the handed-over title fills only an empty one.
    report.onPrint(QStringLiteral("QRLabelUntertitel"), [title = texts.title](PrintedElement &element) {
        if (element.element.caption.isEmpty())
            element.text = title;
    });
    report.onPrint(QStringLiteral("QRLabelZeitraum"),
                   [period = texts.period](PrintedElement &element) { element.text = period; });
    report.onPrint(QStringLiteral("QRLabelFilter"),
                   [filter = texts.filter](PrintedElement &element) { element.text = filter; });
    // Without this reset, a second pass over the report would add every line to the totals again.
    report.onPrint(QStringLiteral("TitleBand1"), [totals](PrintedElement &) { totals->hours.fill(0.0); });
}

/// The duration field prints its hours in the report's format and adds what it printed, read
/// back, to total `index`: so a total is the sum of the printed lines.
void printDurations(Report &report, const QString &element, const StatsTotalsPtr &totals, int index,
                    bool hourMinuteFormat)
{
    report.onPrint(element, [totals, index, hourMinuteFormat](PrintedElement &printed) {
        // The hours are read from the row under the element's own field name.
        printed.text = app::hoursDisplayText(printed.row.value(printed.element.field).toDouble(), hourMinuteFormat);
        // The printed text is read back, so a value rounded in print is added as rounded. The
        // total then matches the printed column, not the stored hours.
        totals->hours.at(index) += app::hoursFromDisplayText(printed.text, hourMinuteFormat);
    });
}

/// The element prints total `index` in the report's duration format.
void printTotal(Report &report, const QString &element, const StatsTotalsPtr &totals, int index, bool hourMinuteFormat)
{
    report.onPrint(element, [totals, index, hourMinuteFormat](PrintedElement &printed) {
        // The slot is printed as it stands when the element prints, so total elements must print
        // after the lines they sum.
        printed.text = app::hoursDisplayText(totals->hours.at(index), hourMinuteFormat);
    });
}

/// Reads the company record for the page header and footer and loads its logo.
app::Result<void> setCompany(Report &report, const QSqlDatabase &db)
{
    auto company = readCompanyRecord(db);
    // If the company record cannot be read, the report is not filled.
    if (!company)
        return company.error();
    report.setRecord(kCompanyRecord, company.value());
    // A layout without a logo element skips the logo.
    if (Element *logo = report.find(QStringLiteral("QRImageLogo")))
        setCompanyLogo(*logo, company.value());
    return {};
}

} // namespace

StatsReportTexts StatsReportTexts::of(const ReportRequest &request)
{
    const QVariantMap &arguments = request.arguments;
    // Missing arguments become empty text and the decimal format.
    return {arguments.value(kTitleArgument).toString(), arguments.value(kPeriodArgument).toString(),
            arguments.value(kFilterArgument).toString(), arguments.value(kHourMinuteArgument).toBool()};
}

void declarePageHeader(Report &report, const QString &subTitle)
{
    PageSetup &page = report.page();
    page.leftMm = 15;
    page.topMm = page.rightMm = page.bottomMm = 10;

    report.addBand(QStringLiteral("PageHeaderBand1"), BandType::PageHeader, 152);
    report.addRichTextField(QStringLiteral("QRDBRichTextKopf"), {0, 0, 530, 90}, QStringLiteral("F_REListenKopf"),
                            kCompanyRecord);
    report.addImage(QStringLiteral("QRImageLogo"), {553, 0, 150, 90}).stretch = true;
    Element &heading =
        report.addLabel(QStringLiteral("QRLabelMdeStatistik"), {0, 96, 300, 30}, QStringLiteral("MDE-Statistik"));
    heading.font.size = 16;
    heading.font.style.bold = true;
    // An empty subTitle leaves the caption empty, so the hook shows the handed-over title instead.
    Element &sub = report.addLabel(QStringLiteral("QRLabelUntertitel"), {0, 126, 460, 22}, subTitle);
    sub.font.size = 12;
    sub.font.style.bold = true;
    report.addLabel(QStringLiteral("QRLabelDatum"), {470, 104, 60, 19}, QStringLiteral("Datum:")).alignment =
        Alignment::Right;
    // The print date starts empty; hookTitleTexts fills it by this element name.
    report.addLabel(QStringLiteral("QRLabelDruckdatum"), {538, 104, 165, 19}, QString());
}

void declareTitleBand(Report &report, const QString &periodCaption, const QString &filterCaption, int height)
{
    Element &band = report.addBand(QStringLiteral("TitleBand1"), BandType::Title, height);
    band.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelBerichtszeitraum"), {0, 6, 130, 19}, periodCaption).font.style.bold = true;
    // The period and filter texts come from hooks keyed by these names, which must match
    // hookTitleTexts.
    report.addLabel(QStringLiteral("QRLabelZeitraum"), {140, 6, 563, 19}, QString());
    report.addLabel(QStringLiteral("QRLabelFilterbedingung"), {0, 28, 130, 19}, filterCaption).font.style.bold = true;
    report.addLabel(QStringLiteral("QRLabelFilter"), {140, 28, 563, 19}, QString());
}

void declarePageFooter(Report &report)
{
    Element &footer = report.addBand(QStringLiteral("PageFooterBand1"), BandType::PageFooter, 46);
    footer.frame.drawTop = true;
    report.addRichTextField(QStringLiteral("QRDBRichTextFuss"), {0, 4, 560, 38}, QStringLiteral("F_REBrieffussKA"),
                            kCompanyRecord);
    report.addLabel(QStringLiteral("QRLabelSeite"), {590, 10, 60, 19}, QStringLiteral("Seite")).alignment =
        Alignment::Right;
    report.addSystemData(QStringLiteral("QRSysDataSeite"), {655, 10, 48, 19}, SystemData::PageNumber);
}

Element &addColumnTitle(Report &report, const QString &name, const QRect &geometry, const QString &caption)
{
    Element &title = report.addLabel(name, geometry, caption);
    title.font.style.bold = true;
    return title;
}

Element &addDurationField(Report &report, const QString &name, const QRect &geometry, const QString &field)
{
    // The data field's text is replaced by printDurations when the element is listed among the
    // durations.
    Element &duration = report.addDataField(name, geometry, field);
    duration.alignment = Alignment::Right;
    return duration;
}

Element &addTotalField(Report &report, const QString &name, const QRect &geometry)
{
    // The expression has no text of its own; printTotal supplies what it prints.
    Element &total = report.addExpression(name, geometry);
    total.alignment = Alignment::Right;
    total.font.style.bold = true;
    return total;
}

app::Result<void> fillStatsReport(Report &report, const ReportRequest &request, const StatsReportTexts &texts,
                                  const QList<SummedElement> &durations, const QList<SummedElement> &totalLines,
                                  const QString &sql, const QVariantList &values)
{
    // If the rows cannot be opened, no hooks are installed.
    auto rows = statisticsRows(request.db, sql, values);
    if (!rows)
        return rows.error();
    return fillStatsReport(report, request, texts, std::move(rows).value(), durations, totalLines);
}

app::Result<void> fillStatsReport(Report &report, const ReportRequest &request, const StatsReportTexts &texts,
                                  std::unique_ptr<RowSource> rows, const QList<SummedElement> &durations,
                                  const QList<SummedElement> &totalLines)
{
    // The hooks share one totals object through shared_ptr, so it lives as long as the report
    // keeps the hooks.
    auto totals = std::make_shared<StatsTotals>();
    hookTitleTexts(report, texts, totals);
    for (const SummedElement &duration : durations)
        printDurations(report, duration.element, totals, duration.total, texts.hourMinuteFormat);
    for (const SummedElement &line : totalLines)
        printTotal(report, line.element, totals, line.total, texts.hourMinuteFormat);
    // The rows are attached only once the company record has loaded.
    if (auto company = setCompany(report, request.db); !company)
        return company.error();
    // The report takes ownership of the row source.
    report.setRows(std::move(rows));
    return {};
}

app::Result<QString> staffName(const QSqlDatabase &db, int staffNr, const QDate &first, const QDate &last)
{
    // The name comes from the employee's earliest record in the period by start time. The bounds
    // are half-open, with last + 1 day as the limit.
    auto rows =
        statisticsRows(db,
                       QStringLiteral("SELECT SC_Persname FROM MdePJ WHERE SC_PersNr = ?"
                                      " AND SC_TourDate >= ? AND SC_TourDate < ? ORDER BY SC_StartPers LIMIT 1"),
                       {staffNr, first, last.addDays(1)});
    if (!rows)
        return rows.error();
    Row row;
    // With no record, the name is empty rather than an error.
    return rows.value()->next(row) ? row.value(QStringLiteral("SC_Persname")).toString() : QString();
}

app::Result<std::unique_ptr<RowSource>> statisticsRows(const QSqlDatabase &db, const QString &sql,
                                                       const QVariantList &values)
{
    // Both tables must exist; otherwise an empty source with no columns lets the report print
    // without lines.
    if (!db::tableExists(QStringLiteral("MdeObj"), db) || !db::tableExists(QStringLiteral("MdePJ"), db))
        return std::unique_ptr<RowSource>(std::make_unique<MemoryRows>(QStringList(), QList<QVariantList>()));
    auto rows = SqlRows::open(db, sql, values);
    if (!rows)
        return rows.error();
    return std::unique_ptr<RowSource>(std::move(rows).value());
}

} // namespace tekvora::stats
