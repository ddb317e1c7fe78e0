/*
 * Builds the list of one site's activities on top of the shared list furniture.
 * `addSiteActivityHeader` reshapes the standard header for a longer title and adds a barcode
 * label. It must run after `addListHeader`, because it looks elements up by name.
 * `fillSiteActivityList` reads the "site" argument, checks that the site exists, fills the
 * furniture, and registers title and barcode callbacks. It then sets the rows linked by the site's
 * number.
 */
#include "lists/SiteActivityList.h"

#include "lists/BarcodeText.h"
#include "lists/ListArguments.h"
#include "lists/ListFurniture.h"
#include "lists/ListsTexts.h"
#include "lists/SiteActivityRows.h"
#include "posting/KindCodes.h"

namespace tekvora::lists {

using namespace report;

namespace {

constexpr int kLargestSiteNumber = 999999;

} // namespace

// The `find` calls are dereferenced without checks. They depend on `addListHeader` having just
// declared those elements.
void addSiteActivityHeader(Report &report, int width)
{
    addListHeader(report, texts::siteActivitiesTitle, width);
    // The title with the site's name takes the whole width; the site's barcode and the date go below it.
    report.find(QStringLiteral("TitleBand1"))->height = 104;
    Element &title = *report.find(QStringLiteral("QRLabelTitel"));
    title.top = 6;
    title.width = width;
    title.font.size = 14;
    report.find(QStringLiteral("QRLabelDatum"))->top = 70;
    report.find(QStringLiteral("QRLabelDruckdatum"))->top = 70;
    report.addLabel(QStringLiteral("QRLabelObjBarcode"), {0, 42, 220, 56}, QString()).font.name =
        QStringLiteral("IDAutomationHC39M");
}

app::Result<void> fillSiteActivityList(Report &report, const ReportRequest &request)
{
    // A layout-only request touches neither arguments nor the database.
    if (request.layoutOnly)
        return {};
    // The argument defaults to 0 when absent, and 0 then goes through the same site lookup as any
    // other number.
    const auto number = numberArgument(request.arguments, QStringLiteral("site"), 0, 0, kLargestSiteNumber);
    if (!number)
        return number.error();
    auto site = siteByNumber(request.db, number.value());
    if (!site)
        return site.error();
    // An empty row means no site with that number.
    if (site.value().isEmpty())
        return app::failure(texts::noSuchSite(number.value()));
    if (const auto filled = fillListFurniture(report, request.db, QStringLiteral("dd.MM.yyyy hh:mm 'Uhr'")); !filled)
        return filled;

    const QString siteNumber = QString::number(number.value());
    const QString match = site.value().value(QStringLiteral("O_Match")).toString();
    // The caption keeps its fixed text and gets the number and search term appended. For example,
    // site 17 with search term "ABC" prints "Tätigkeiten-Liste zu Objekt-Nr. 17--ABC".
    report.onPrint(QStringLiteral("QRLabelTitel"), [siteNumber, match](PrintedElement &element) {
        element.text = element.element.caption + siteNumber + QStringLiteral("--") + match;
    });
    report.onPrint(QStringLiteral("QRLabelObjBarcode"), [siteNumber](PrintedElement &element) {
        element.text = barcodeText(posting::KindSite, siteNumber);
    });
    // Rows are linked by the site's number (`TS_Objekt`), not by its key.
    auto rows = siteActivityRows(request.db, QStringLiteral("TS_Objekt"), number.value());
    if (!rows)
        return rows.error();
    report.setRows(std::move(rows).value());
    return {};
}

} // namespace tekvora::lists
