/*
 * Builds the portrait activity list: number, group, description and an activity barcode per row,
 * with the tour text disabled below. createActivityList prints the date through the furniture and
 * the time separately into a label that starts disabled. It binds only activities whose
 * T_Druckabschnitt is nonzero, the mark that markAllActivities sets to 1 or 0.
 */
#include "lists/TQRTaetigList01.h"

#include "db/SharedLookup.h"
#include "lists/ListFurniture.h"
#include "posting/KindCodes.h"

namespace tekvora::lists {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    addListHeader(report, QStringLiteral("Tätigkeiten"), kPortraitWidth);
    // The list prints the date alone; the time waits for the designer.
    report.addLabel(QStringLiteral("QRLabelUhrzeit"), {kPortraitWidth - 165, 40, 165, 17}, QString()).enabled = false;

    addColumnHeader(report);
    addColumnTitle(report, QStringLiteral("QRLabelNr"), {0, 5, 60, 19}, QStringLiteral("Tät.-Nr."));
    addColumnTitle(report, QStringLiteral("QRLabelGruppe"), {65, 5, 120, 19}, QStringLiteral("Gruppe"));
    addColumnTitle(report, QStringLiteral("QRLabelMatch"), {190, 5, 300, 19}, QStringLiteral("Beschreibung"));
    addColumnTitle(report, QStringLiteral("QRLabelBarcode"), {495, 5, 208, 19}, QStringLiteral("Barcode"));
    addReserveLabels(report, 3, 495, 5);

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 52);
    report.addDataField(QStringLiteral("QRDBTextNr"), {0, 4, 60, 17}, QStringLiteral("T_Nr"));
    report.addDataField(QStringLiteral("QRDBTextGruppe"), {65, 4, 120, 17}, QStringLiteral("T_Gruppe"));
    report.addDataField(QStringLiteral("QRDBTextMatch"), {190, 4, 300, 17}, QStringLiteral("T_Match"));
    addBarcodeField(report, QStringLiteral("QRDBTextBarcode"), {495, 4, 208, 44}, QStringLiteral("T_Nr"),
                    posting::KindActivity);
    // The disabled tour text spans group and description (65 to 490) on the row's second line.
    report.addRichTextField(QStringLiteral("QRDBRichTextTour"), {65, 26, 425, 22}, QStringLiteral("T_TextTour"))
        .enabled = false;
    addListFooter(report, kPortraitWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createActivityList(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQRTaetigList01"), QStringLiteral("Druck Tätigkeitsliste"));
    declareLayout(*report);
    // This format has no time part, unlike the other lists, because the time goes to its own
    // label.
    if (const auto filled = fillListFurniture(*report, request.db, QStringLiteral("dd.MM.yyyy")); !filled)
        return filled.error();
    // The time is written even while the label is disabled, so it appears as soon as the designer
    // enables the label.
    printMoment(*report, QStringLiteral("QRLabelUhrzeit"), QStringLiteral("hh:mm 'Uhr'"));
    const QString sql = db::sharedActivities().selectStatement(QStringLiteral("T_Nr, T_Gruppe, T_Match, T_TextTour"),
                                                               QStringLiteral("T_Druckabschnitt<>0"));
    if (const auto rows = setListRows(*report, request.db, sql); !rows)
        return rows.error();
    return report;
}

} // namespace tekvora::lists
