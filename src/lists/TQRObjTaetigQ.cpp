/*
 * Builds the landscape check list of one site's activities and fills it through
 * fillSiteActivityList, like the portrait activity list. Each row carries the activity barcode and
 * a grid of empty framed boxes. The box constants place that grid to the right of the weekday
 * column, and the 60-high band is sized to hold its two lines.
 */
#include "lists/TQRObjTaetigQ.h"

#include "lists/ListFurniture.h"
#include "lists/ListsTexts.h"
#include "lists/SiteActivityList.h"
#include "posting/KindCodes.h"

namespace tekvora::lists {

using namespace report;

namespace {

// Dates are written by hand into the boxes: two lines of fourteen, wide enough for "31.12.".
constexpr int kBoxes = 28;
// 14 boxes per line across 28 boxes gives two lines.
constexpr int kBoxesPerLine = 14;
// 14 boxes of width 30 make the grid 420 wide, so it runs from 609 to 1029.
constexpr int kBoxWidth = 30;
constexpr int kBoxHeight = 24;
// Left 609 starts just after the weekday column, which ends at 529 + 76 = 605.
constexpr int kBoxesLeft = 609;

void declareLayout(Report &report)
{
    report.page().landscape = true;
    addSiteActivityHeader(report, kLandscapeWidth);

    addColumnHeader(report);
    addColumnTitle(report, QStringLiteral("QRLabelTNr"), {0, 5, 38, 19}, QStringLiteral("T-Nr."));
    addColumnTitle(report, QStringLiteral("QRLabelTaetigkeit"), {42, 5, 175, 19},
                   QStringLiteral("Beschreibung der Tätigkeit"));
    addColumnTitle(report, QStringLiteral("QRLabelBarcode"), {221, 5, 170, 19}, QStringLiteral("Barcode"));
    addColumnTitle(report, QStringLiteral("QRLabelIntervall"), {395, 5, 130, 19},
                   QStringLiteral("Ausführungsintervall"));
    addColumnTitle(report, QStringLiteral("QRLabelWochentag"), {529, 5, 76, 19}, QStringLiteral("Wochentag"));
    addColumnTitle(report, QStringLiteral("QRLabelErledigt"), {kBoxesLeft, 5, 200, 19}, QStringLiteral("Erledigt am"));
    addReserveLabels(report, 3, 820, 5);

    // Height 60 holds both box lines: tops 4 and 31 with height 24, so the lower line ends at 55.
    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 60);
    report.addDataField(QStringLiteral("QRDBTextTNr"), {0, 4, 38, 17}, QStringLiteral("TS_Taetigkeit"));
    Element &name =
        report.addDataField(QStringLiteral("QRDBTextTaetigkeit"), {42, 4, 175, 50}, QStringLiteral("T_Match"));
    name.wordWrap = true;
    addBarcodeField(report, QStringLiteral("QRDBTextBarcode"), {221, 4, 170, 50}, QStringLiteral("TS_Taetigkeit"),
                    posting::KindActivity);
    report.addDataField(QStringLiteral("QRDBTextIntervall"), {395, 4, 130, 17}, QStringLiteral("AI_Text"));
    report.addDataField(QStringLiteral("QRDBTextWochentag"), {529, 4, 76, 17}, QStringLiteral("TS_Wtag"));
    for (int i = 0; i < kBoxes; ++i) {
        // i % 14 gives the column and i / 14 the line. Example: i = 15 lands at left 609 + 30 =
        // 639 and top 4 + 27 = 31, named "QRLabelErledigt16".
        Element &box = report.addLabel(
            QStringLiteral("QRLabelErledigt%1").arg(i + 1),
            {kBoxesLeft + (i % kBoxesPerLine) * kBoxWidth, 4 + (i / kBoxesPerLine) * 27, kBoxWidth, kBoxHeight},
            QString());
        // All four sides are drawn so every empty box prints as a closed square.
        box.frame.drawTop = box.frame.drawBottom = box.frame.drawLeft = box.frame.drawRight = true;
    }
    // These disabled fields sit at top 24 under the interval and weekday columns, left of the
    // grid.
    report.addDataField(QStringLiteral("QRDBTextBeginn"), {395, 24, 65, 17}, QStringLiteral("TS_StartDatum")).enabled =
        false;
    report.addDataField(QStringLiteral("QRDBTextDauer"), {465, 24, 60, 17}, QStringLiteral("TS_Dauer")).enabled = false;
    report.addDataField(QStringLiteral("QRDBTextAbschnitt"), {529, 24, 76, 17}, QStringLiteral("TS_Abschnitt"))
        .enabled = false;
    report.addRichTextField(QStringLiteral("QRDBRichTextTour"), {395, 40, 210, 17}, QStringLiteral("T_TextTour"))
        .enabled = false;
    addListFooter(report, kLandscapeWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createSiteCheckList(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQRObjTaetigQ"), texts::printSiteActivities);
    declareLayout(*report);
    if (const auto filled = fillSiteActivityList(*report, request); !filled)
        return filled.error();
    return report;
}

} // namespace tekvora::lists
