/*
 * Builds the report of every site with its activities nested below it. Each site prints as a bold
 * master detail band that also carries small italic titles for its activity columns. A sub-detail
 * band gets its rows from a callback run for each site row. createAllSiteActivities passes that
 * callback, which captures the request's database and queries siteActivityRows by the site's key.
 * It then fills the furniture and binds the sites ordered by number. The site query must select
 * O_ID because the callback reads it, even though no field prints it.
 */
#include "lists/TQRObjTaetigAll.h"

#include "lists/ListFurniture.h"
#include "lists/SiteActivityRows.h"

#include <tuple>

namespace tekvora::lists {

using namespace report;

namespace {

// `activities` is moved into the sub-detail band, which calls it with each site row to get that
// site's activity rows.
void declareLayout(Report &report, DetailRows activities)
{
    addListHeader(report, QStringLiteral("Objekt-Tätigkeiten "), kPortraitWidth);

    addColumnHeader(report);
    addColumnTitle(report, QStringLiteral("QRLabelObjNr"), {0, 5, 45, 19}, QStringLiteral("ObjNr."));
    addColumnTitle(report, QStringLiteral("QRLabelMatch"), {50, 5, 130, 19}, QStringLiteral("Objektbezeichnung"));
    addColumnTitle(report, QStringLiteral("QRLabelStrasse"), {185, 5, 115, 19}, QStringLiteral("Straße"));
    addColumnTitle(report, QStringLiteral("QRLabelPlz"), {305, 5, 40, 19}, QStringLiteral("Plz"));
    addColumnTitle(report, QStringLiteral("QRLabelOrt"), {350, 5, 90, 19}, QStringLiteral("Ort"));
    addColumnTitle(report, QStringLiteral("QRLabelTelefon"), {445, 5, 80, 19}, QStringLiteral("Telefon"));
    addColumnTitle(report, QStringLiteral("QRLabelFax"), {530, 5, 80, 19}, QStringLiteral("Fax"));
    addColumnTitle(report, QStringLiteral("QRLabelName1"), {615, 5, 88, 19}, QStringLiteral("Name 1"));
    addReserveLabels(report, 3, 445, 5);

    Element &site = report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 46);
    // The top frame line separates each site's block from the one before it.
    site.frame.drawTop = true;
    for (const auto &[name, field, left, width] : {std::tuple{"QRDBTextObjNr", "O_Nr", 0, 45},
                                                   {"QRDBTextMatch", "O_Match", 50, 130},
                                                   {"QRDBTextStrasse", "O_Strasse", 185, 115},
                                                   {"QRDBTextPlz", "O_Plz", 305, 40},
                                                   {"QRDBTextOrt", "O_Ort", 350, 90},
                                                   {"QRDBTextTelefon", "O_Telefon", 445, 80},
                                                   {"QRDBTextFax", "O_Fax", 530, 80},
                                                   {"QRDBTextName1", "O_Name1", 615, 88}})
        report.addDataField(QLatin1String(name), {left, 4, width, 17}, QLatin1String(field)).font.style.bold = true;
    // These titles belong to the detail band at top 26, so they repeat under every site rather
    // than once in the page's column header.
    for (const auto &[name, caption, left, width] : {std::tuple{"QRLabelTNr", "T-Nr.", 20, 45},
                                                     {"QRLabelTaetigkeit", "Beschreibung der Tätigkeit", 70, 225},
                                                     {"QRLabelWochentag", "Wochentag", 300, 75},
                                                     {"QRLabelBeginn", "Beginn", 380, 75},
                                                     {"QRLabelIntervall", "Ausführungsintervall", 460, 200}}) {
        Element &title = report.addLabel(QLatin1String(name), {left, 26, width, 17}, QString::fromUtf8(caption));
        title.font.size = 8;
        title.font.style.italic = true;
    }

    // The sub-detail attaches to DetailBand1 by name, with rows 21 high.
    report.addSubDetail(QStringLiteral("SubDetailBand1"), QStringLiteral("DetailBand1"), 21, std::move(activities));
    // The sub-detail lefts (20, 70, 300, 380, 460) match the titles placed in the site band above.
    report.addDataField(QStringLiteral("QRDBTextTNr"), {20, 2, 45, 17}, QStringLiteral("TS_Taetigkeit"));
    report.addDataField(QStringLiteral("QRDBTextTaetigkeit"), {70, 2, 225, 17}, QStringLiteral("T_Match"));
    report.addDataField(QStringLiteral("QRDBTextWochentag"), {300, 2, 75, 17}, QStringLiteral("TS_Wtag"));
    report.addDataField(QStringLiteral("QRDBTextBeginn"), {380, 2, 75, 17}, QStringLiteral("TS_StartDatum"));
    report.addDataField(QStringLiteral("QRDBTextIntervall"), {460, 2, 200, 17}, QStringLiteral("AI_Text"));
    // Enabled, these disabled fields would sit at 460, 540 and 620, and the first overlaps the
    // interval column at 460.
    for (const auto &[name, field, left] : {std::tuple{"QRDBTextDauer", "TS_Dauer", 460},
                                            {"QRDBTextAbschnitt", "TS_Abschnitt", 540},
                                            {"QRDBTextModus", "TS_Modus", 620}})
        report.addDataField(QLatin1String(name), {left, 2, 75, 17}, QLatin1String(field)).enabled = false;
    // The disabled tour text occupies the description's place.
    report.addRichTextField(QStringLiteral("QRDBRichTextTour"), {70, 2, 225, 17}, QStringLiteral("T_TextTour"))
        .enabled = false;
    addListFooter(report, kPortraitWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createAllSiteActivities(const ReportRequest &request)
{
    auto report =
        std::make_unique<Report>(QStringLiteral("TQRObjTaetigAll"), QStringLiteral("Druck Objekt-Planung gesamt"));
    // Linked by the key, so rows keep their site when its number changes.
    declareLayout(*report, [db = request.db](const Row &site) -> std::unique_ptr<RowSource> {
        // The match is TS_ObjID against O_ID rather than the site number.
        auto rows = siteActivityRows(db, QStringLiteral("TS_ObjID"), site.value(QStringLiteral("O_ID")).toInt());
        // An error from siteActivityRows is dropped here and a null source returned, so its text
        // never reaches the caller.
        return rows ? std::move(rows).value() : nullptr;
    });
    if (const auto filled = fillListFurniture(*report, request.db, QStringLiteral("dd.MM.yyyy hh:mm 'Uhr'")); !filled)
        return filled.error();
    // rowid breaks ties among equal site numbers, so their order is fixed from one print to the
    // next.
    if (const auto sites = setListRows(*report, request.db,
                                       QStringLiteral("SELECT O_ID, O_Nr, O_Match, O_Name1, O_Strasse, O_Plz, O_Ort, "
                                                      "O_Telefon, O_Fax FROM Objekte.DB ORDER BY O_Nr, rowid"));
        !sites)
        return sites.error();
    return report;
}

} // namespace tekvora::lists
