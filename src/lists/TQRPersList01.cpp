/*
 * Builds the portrait staff list. A detail band shows number, name, first name, address and a
 * staff badge barcode from P_Nr, and eight further fields sit disabled under the first line.
 * createStaffList declares the layout, fills the header furniture and binds rows from the shared
 * staff lookup's statement. That statement's column list includes every disabled field.
 */
#include "lists/TQRPersList01.h"

#include "db/SharedLookup.h"
#include "lists/ListFurniture.h"
#include "posting/KindCodes.h"

namespace tekvora::lists {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    addListHeader(report, QStringLiteral("Mitarbeiter"), kPortraitWidth);

    addColumnHeader(report);
    addColumnTitle(report, QStringLiteral("QRLabelNr"), {0, 5, 50, 19}, QStringLiteral("P.-Nr."));
    addColumnTitle(report, QStringLiteral("QRLabelName"), {55, 5, 100, 19}, QStringLiteral("Name"));
    addColumnTitle(report, QStringLiteral("QRLabelVorname"), {160, 5, 80, 19}, QStringLiteral("Vorname"));
    addColumnTitle(report, QStringLiteral("QRLabelStrasse"), {245, 5, 100, 19}, QStringLiteral("Straße"));
    addColumnTitle(report, QStringLiteral("QRLabelPlz"), {350, 5, 40, 19}, QStringLiteral("Plz"));
    addColumnTitle(report, QStringLiteral("QRLabelOrt"), {395, 5, 95, 19}, QStringLiteral("Ort"));
    addColumnTitle(report, QStringLiteral("QRLabelBarcode"), {495, 5, 208, 19}, QStringLiteral("Barcode"));
    // The Telefon title takes the Straße title's exact place and stays disabled, so the designer
    // can swap one for the other.
    addColumnTitle(report, QStringLiteral("QRLabelTelefon"), {245, 5, 100, 19}, QStringLiteral("Telefon")).enabled =
        false;
    addReserveLabels(report, 3, 495, 5);

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 52);
    report.addDataField(QStringLiteral("QRDBTextNr"), {0, 4, 50, 17}, QStringLiteral("P_Nr"));
    report.addDataField(QStringLiteral("QRDBTextName1"), {55, 4, 100, 17}, QStringLiteral("P_Name1"));
    report.addDataField(QStringLiteral("QRDBTextVorname"), {160, 4, 80, 17}, QStringLiteral("P_Vorname"));
    report.addDataField(QStringLiteral("QRDBTextStrasse"), {245, 4, 100, 17}, QStringLiteral("P_Strasse"));
    report.addDataField(QStringLiteral("QRDBTextPlz"), {350, 4, 40, 17}, QStringLiteral("P_Plz"));
    report.addDataField(QStringLiteral("QRDBTextOrt"), {395, 4, 95, 17}, QStringLiteral("P_Ort"));
    addBarcodeField(report, QStringLiteral("QRDBTextBarcode"), {495, 4, 208, 44}, QStringLiteral("P_Nr"),
                    posting::KindStaff);
    int left = 0;
    // Left steps 0, 125, 250, 375 and wraps, so the eight disabled fields fill two rounds of the
    // same four places at top 26.
    for (const char *field :
         {"P_Telefon", "P_Geburtsdatum", "P_Match", "P_Email", "P_Fax", "P_Handy", "P_Name2", "P_Aktiv"}) {
        // mid(2) drops the "P_" prefix, so "P_Telefon" becomes "QRDBTextTelefon".
        const QString name = QLatin1String(field).mid(2);
        report.addDataField(QStringLiteral("QRDBText") + name, {left, 26, 120, 17}, QLatin1String(field)).enabled =
            false;
        left = (left + 125) % 500;
    }
    addListFooter(report, kPortraitWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createStaffList(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQRPersList01"), QStringLiteral("Druck Mitarbeiterlisten"));
    declareLayout(*report);
    if (const auto filled = fillListFurniture(*report, request.db, QStringLiteral("dd.MM.yyyy hh:mm 'Uhr'")); !filled)
        return filled.error();
    if (const auto rows = setListRows(*report, request.db,
                                      db::sharedStaff().selectStatement(QStringLiteral(
                                          "P_Nr, P_Name1, P_Vorname, P_Strasse, P_Plz, P_Ort, P_Telefon, "
                                          "P_Geburtsdatum, P_Match, P_Email, P_Fax, P_Handy, P_Name2, P_Aktiv")));
        !rows)
        return rows.error();
    return report;
}

} // namespace tekvora::lists
