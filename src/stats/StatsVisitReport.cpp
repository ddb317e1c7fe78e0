/*
 * Builds the site visit reports shared by the activity and the staff variant. declareLayout gives
 * each visit row a detail band plus a sub detail that queries the visit's person records.
 * createVisitReport then has fillStatsReport run the visit query and tie the durations to the two
 * totals. The VisitLines argument chooses which person record fields the lines print. Element
 * names are derived from those field names in both places, so the two must agree.
 */
#include "stats/StatsVisitReport.h"

#include "report/ReportTexts.h"
#include "stats/StatsReportParts.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

using namespace report;

namespace {

// Replaces the first three characters of the field name with the prefix, e.g. SC_DauerJob becomes
// QRDBTextDauerJob; createVisitReport derives the same name to tie that field to the line total.
QString fieldElement(const QString &field)
{
    return QStringLiteral("QRDBText") + field.mid(3);
}

void declareLayout(Report &report, const QString &subTitle, const VisitLines &lines, const QString &lineTotalCaption,
                   const QSqlDatabase &db)
{
    declarePageHeader(report, subTitle);
    declareTitleBand(report, QStringLiteral("Berichtszeitraum"), QStringLiteral("Filterbedingung"));

    // The visit band holds two rows inside its height of 50: the site, stay and visit times at y
    // 5, and the column titles for the lines below at y 28.
    Element &visit = report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 50);
    visit.frame.drawTop = true;
    addColumnTitle(report, QStringLiteral("QRLabelObjekt"), {0, 5, 55, 19}, QStringLiteral("Objekt"));
    report.addDataField(QStringLiteral("QRDBTextObjNr"), {60, 5, 55, 19}, QStringLiteral("SC_ObjNr"));
    report.addDataField(QStringLiteral("QRDBTextObjBez"), {120, 5, 250, 19}, QStringLiteral("SC_ObjBez"));
    report.addDataField(QStringLiteral("QRDBTextStartTime"), {375, 5, 120, 19}, QStringLiteral("SC_StartTime")).mask =
        QStringLiteral("dd.mm.yyyy hh:nn");
    report.addDataField(QStringLiteral("QRDBTextEndTime"), {500, 5, 110, 19}, QStringLiteral("SC_EndTime")).mask =
        QStringLiteral("dd.mm.yyyy hh:nn");
    addDurationField(report, QStringLiteral("QRDBTextDauer"), {615, 5, 88, 19}, QStringLiteral("SC_Dauer"));
    addColumnTitle(report, QStringLiteral("QRLabelSpalteText"), {60, 28, 250, 19}, lines.columnTitle);
    addColumnTitle(report, QStringLiteral("QRLabelSpalteBeginn"), {375, 28, 120, 19}, QStringLiteral("Beginn"));
    addColumnTitle(report, QStringLiteral("QRLabelSpalteEnde"), {500, 28, 110, 19}, QStringLiteral("Ende"));
    addColumnTitle(report, QStringLiteral("QRLabelSpalteDauer"), {615, 28, 88, 19}, QStringLiteral("Dauer")).alignment =
        Alignment::Right;

    // The visit's person records, by its key, whatever their own start.
    report.addSubDetail(QStringLiteral("QRSubDetail1"), QStringLiteral("DetailBand1"), 20,
                        [db](const Row &master) -> std::unique_ptr<RowSource> {
                            // The lambda gets the current visit row as master and binds its SC_ID
                            // to SC_Ref; a failed query yields null instead of a row source, and
                            // its error is not passed on.
                            auto rows = statisticsRows(db,
                                                       QStringLiteral("SELECT * FROM MdePJ WHERE SC_Ref = ?"
                                                                      " ORDER BY SC_PersNr, SC_StartPers"),
                                                       {master.value(QStringLiteral("SC_ID"))});
                            return rows ? std::move(rows).value() : nullptr;
                        });
    // These fields follow the sub detail and take their columns from lines, so the activity and
    // the staff variant print different person record fields in the same places.
    report.addDataField(fieldElement(lines.numberField), {60, 2, 55, 17}, lines.numberField);
    report.addDataField(fieldElement(lines.textField), {120, 2, 250, 17}, lines.textField);
    report.addDataField(fieldElement(lines.startField), {375, 2, 120, 17}, lines.startField).mask =
        QStringLiteral("hh:nn");
    report.addDataField(fieldElement(lines.endField), {500, 2, 110, 17}, lines.endField).mask = QStringLiteral("hh:nn");
    addDurationField(report, fieldElement(lines.durationField), {615, 2, 88, 17}, lines.durationField);

    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 80);
    summary.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelSummeObjekte"), {300, 8, 300, 19}, texts::siteHoursTotal).alignment =
        Alignment::Right;
    addTotalField(report, QStringLiteral("QRExprSummeObjekte"), {615, 8, 88, 19});
    // Without a caption only the label is left out; the line total field below is still added and
    // prints alone on the second summary line.
    if (!lineTotalCaption.isEmpty())
        report.addLabel(QStringLiteral("QRLabelSummeZeilen"), {300, 30, 300, 19}, lineTotalCaption).alignment =
            Alignment::Right;
    addTotalField(report, QStringLiteral("QRExprSummeZeilen"), {615, 30, 88, 19});
    report.addLabel(QStringLiteral("QRLabelEnde"), {0, 56, 200, 19}, report::texts::endOfList).font.style.italic = true;

    declarePageFooter(report);
}

} // namespace

app::Result<std::unique_ptr<Report>> createVisitReport(const ReportRequest &request, const QString &name,
                                                       const QString &layoutTitle, const QString &subTitle,
                                                       const VisitLines &lines, const QString &lineTotalCaption)
{
    const StatsReportTexts texts = StatsReportTexts::of(request);
    auto report = std::make_unique<Report>(name, layoutTitle);
    declareLayout(*report, subTitle, lines, lineTotalCaption, request.db);

    // Index 0 pairs the visit's stay with the site total and index 1 the line duration with the
    // line total; only visit rows with SC_Seq = 1 are read, ordered by site number and start.
    const auto filled = fillStatsReport(
        *report, request, texts, {{QStringLiteral("QRDBTextDauer"), 0}, {fieldElement(lines.durationField), 1}},
        {{QStringLiteral("QRExprSummeObjekte"), 0}, {QStringLiteral("QRExprSummeZeilen"), 1}},
        QStringLiteral("SELECT * FROM MdeObj WHERE SC_Seq = 1 ORDER BY SC_ObjNr, SC_StartTime"));
    if (!filled)
        return filled.error();
    return report;
}

} // namespace tekvora::stats
