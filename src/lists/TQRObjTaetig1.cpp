/*
 * Builds the portrait activity list of one site. This file contributes only the layout;
 * fillSiteActivityList does the filling from the request and binds the rows. The detail band shows
 * number, wrapped description, start, interval, weekday, right-aligned duration and an activity
 * barcode. Section and tour text sit disabled in the free room below.
 */
#include "lists/TQRObjTaetig1.h"

#include "lists/ListFurniture.h"
#include "lists/ListsTexts.h"
#include "lists/SiteActivityList.h"
#include "posting/KindCodes.h"

#include <tuple>

namespace tekvora::lists {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    addSiteActivityHeader(report, kPortraitWidth);

    addColumnHeader(report);
    // Smaller titles: seven columns and a barcode share the width.
    for (const auto &[name, caption, left, width] : {std::tuple{"QRLabelTNr", "T-Nr.", 0, 38},
                                                     {"QRLabelTaetigkeit", "Beschreibung der Tätigkeit", 42, 160},
                                                     {"QRLabelBeginn", "Beginn", 206, 68},
                                                     {"QRLabelIntervall", "Ausführungsintervall", 277, 113},
                                                     {"QRLabelWochentag", "Wochentag", 393, 68},
                                                     {"QRLabelDauer", "Dauer", 465, 40},
                                                     {"QRLabelBarcode", "Barcode", 510, 193}})
        addColumnTitle(report, QLatin1String(name), {left, 5, width, 19}, QString::fromUtf8(caption)).font.size = 9;
    // The reserve labels start at the barcode title's left, 510.
    addReserveLabels(report, 3, 510, 5);

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 52);
    report.addDataField(QStringLiteral("QRDBTextTNr"), {0, 4, 38, 17}, QStringLiteral("TS_Taetigkeit"));
    // A height of 40 with word wrap lets a long description run onto further lines inside the
    // 52-high band instead of being cut after one.
    Element &name =
        report.addDataField(QStringLiteral("QRDBTextTaetigkeit"), {42, 4, 160, 40}, QStringLiteral("T_Match"));
    name.wordWrap = true;
    report.addDataField(QStringLiteral("QRDBTextBeginn"), {206, 4, 68, 17}, QStringLiteral("TS_StartDatum"));
    report.addDataField(QStringLiteral("QRDBTextIntervall"), {277, 4, 113, 17}, QStringLiteral("AI_Text"));
    report.addDataField(QStringLiteral("QRDBTextWochentag"), {393, 4, 68, 17}, QStringLiteral("TS_Wtag"));
    Element &hours = report.addDataField(QStringLiteral("QRDBTextDauer"), {465, 4, 40, 17}, QStringLiteral("TS_Dauer"));
    hours.alignment = Alignment::Right;
    // The mask "0.00" prints the duration with two decimals, and right alignment lines the values
    // up in the narrow 40-wide column.
    hours.mask = QStringLiteral("0.00");
    addBarcodeField(report, QStringLiteral("QRDBTextBarcode"), {510, 4, 193, 44}, QStringLiteral("TS_Taetigkeit"),
                    posting::KindActivity);
    // Top 26 puts these disabled fields under the start and interval columns, below the first line
    // of the row.
    report.addDataField(QStringLiteral("QRDBTextAbschnitt"), {206, 26, 62, 17}, QStringLiteral("TS_Abschnitt"))
        .enabled = false;
    report.addRichTextField(QStringLiteral("QRDBRichTextTour"), {272, 26, 233, 22}, QStringLiteral("T_TextTour"))
        .enabled = false;
    addListFooter(report, kPortraitWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createSiteActivityList(const ReportRequest &request)
{
    // The title text is shared with the landscape check list, which is filled the same way.
    auto report = std::make_unique<Report>(QStringLiteral("TQRObjTaetig1"), texts::printSiteActivities);
    declareLayout(*report);
    if (const auto filled = fillSiteActivityList(*report, request); !filled)
        return filled.error();
    return report;
}

} // namespace tekvora::lists
