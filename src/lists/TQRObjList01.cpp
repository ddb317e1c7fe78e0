/*
 * Builds the portrait site list from a layout and a filtered, ordered row query. createSiteList
 * checks the mode and index arguments, declares the layout and fills the header furniture. It then
 * binds rows whose WHERE clause comes from selectedSites and whose ORDER comes from the chosen
 * index. The query names every field the detail band reads, including the ten disabled ones, so a
 * field switched on in the designer finds its column.
 */
#include "lists/TQRObjList01.h"

#include "db/Schema.h"
#include "db/SharedLookup.h"
#include "lists/ListArguments.h"
#include "lists/ListFurniture.h"
#include "lists/ListsTexts.h"
#include "lists/SiteSelection.h"
#include "posting/KindCodes.h"

namespace tekvora::lists {

using namespace report;

namespace {

void declareLayout(Report &report)
{
    addListHeader(report, QStringLiteral("Objekte"), kPortraitWidth);

    addColumnHeader(report);
    addColumnTitle(report, QStringLiteral("QRLabelNr"), {0, 5, 60, 19}, QStringLiteral("Obj.-Nr."));
    addColumnTitle(report, QStringLiteral("QRLabelMatch"), {65, 5, 125, 19}, QStringLiteral("Suchbegriff"));
    addColumnTitle(report, QStringLiteral("QRLabelStrasse"), {195, 5, 140, 19}, QStringLiteral("Straße"));
    addColumnTitle(report, QStringLiteral("QRLabelPlz"), {340, 5, 45, 19}, QStringLiteral("Plz"));
    addColumnTitle(report, QStringLiteral("QRLabelOrt"), {390, 5, 100, 19}, QStringLiteral("Ort"));
    addColumnTitle(report, QStringLiteral("QRLabelBarcode"), {495, 5, 208, 19}, QStringLiteral("Barcode"));
    addReserveLabels(report, 3, 495, 5);

    report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 52);
    report.addDataField(QStringLiteral("QRDBTextNr"), {0, 4, 60, 17}, QStringLiteral("O_Nr"));
    report.addDataField(QStringLiteral("QRDBTextMatch"), {65, 4, 125, 17}, QStringLiteral("O_Match"));
    report.addDataField(QStringLiteral("QRDBTextStrasse"), {195, 4, 140, 17}, QStringLiteral("O_Strasse"));
    report.addDataField(QStringLiteral("QRDBTextPlz"), {340, 4, 45, 17}, QStringLiteral("O_Plz"));
    report.addDataField(QStringLiteral("QRDBTextOrt"), {390, 4, 100, 17}, QStringLiteral("O_Ort"));
    addBarcodeField(report, QStringLiteral("QRDBTextBarcode"), {495, 4, 208, 44}, QStringLiteral("O_Nr"),
                    posting::KindSite);
    // Switched on in the designer, they print in the free room of the row.
    int left = 0;
    for (const char *field : {"O_Name1", "O_Name2", "O_Name3", "O_Sachbearbeiter", "O_PlanInfo", "O_Email", "O_Telefon",
                              "O_Handy", "O_Fax", "O_Website"}) {
        // mid(2) drops the two-character prefix, so "O_Name1" yields the element name
        // "QRDBTextName1".
        const QString name = QLatin1String(field).mid(2);
        report.addDataField(QStringLiteral("QRDBText") + name, {left, 26, 120, 17}, QLatin1String(field)).enabled =
            false;
        // Left steps by 125 and wraps at 500, giving 0, 125, 250, 375 and then 0 again. The fifth
        // and ninth fields therefore take the first field's place, all at top 26.
        left = (left + 125) % 500;
    }
    addListFooter(report, kPortraitWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createSiteList(const ReportRequest &request)
{
    // Mode defaults to 1 and is bounded by 0 and 3. A failing mode argument returns its error
    // before any report is built.
    const auto mode = numberArgument(request.arguments, QStringLiteral("mode"), 1, 0, 3);
    if (!mode)
        return mode.error();
    // Without an "index" argument, the shared site lookup's index is used. Any name must exist in
    // the site table's definition, or the call fails with unknownIndex.
    const QString index = request.arguments.value(QStringLiteral("index"), db::sharedSites().indexName()).toString();
    const std::optional<db::TableDef> sites = db::tableDef(db::sharedSites().table());
    if (!sites || !sites->index(index))
        return app::failure(texts::unknownIndex(index));

    auto report = std::make_unique<Report>(QStringLiteral("TQRObjList01"), QStringLiteral("Druck Objektliste"));
    declareLayout(*report);
    if (const auto filled = fillListFurniture(*report, request.db, QStringLiteral("dd.MM.yyyy hh:mm 'Uhr'")); !filled)
        return filled.error();

    // selectedSites turns the mode into a WHERE text and its bound values, which are passed
    // together into the statement and setListRows.
    const db::SqlFilter selected = selectedSites(mode.value());
    // The lookup built on the chosen index supplies the statement's ordering.
    const db::SharedLookup order(db::sharedSites().table(), index);
    if (const auto rows =
            setListRows(*report, request.db,
                        order.selectStatement(QStringLiteral("O_Nr, O_Match, O_Strasse, O_Plz, O_Ort, O_Name1, "
                                                             "O_Name2, O_Name3, O_Sachbearbeiter, O_PlanInfo, "
                                                             "O_Email, O_Telefon, O_Handy, O_Fax, O_Website"),
                                              selected.where),
                        selected.values);
        !rows)
        return rows.error();
    return report;
}

} // namespace tekvora::lists
