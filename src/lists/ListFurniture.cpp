/*
 * Provides the building blocks shared by master-data lists. The `add*` functions declare bands and
 * elements on a report in layout order: header, column header, reserve labels, footer.
 * `fillListFurniture` then loads the company record into the report, sets the logo, and registers
 * print callbacks. The header and footer elements read from the company record by name, so callers
 * declare the layout first and fill it afterwards. Barcode and date elements get their text from
 * print callbacks that run per printed element.
 */
#include "lists/ListFurniture.h"

#include "lists/BarcodeText.h"
#include "report/CompanyRecord.h"
#include "report/ReportTexts.h"

namespace tekvora::lists {

using namespace report;

namespace {

// Designer-pixel width of the logo at the header's right edge. The heading text takes the width
// left over, minus a 10-pixel gap.
constexpr int kLogoWidth = 150;
inline const QString kBarcodeFont = QStringLiteral("IDAutomationHC39M");

// Gives the integer form when the value converts to a number, so "0042" prints as "42". A null
// value, or one that does not convert, prints its plain text, which is empty for null.
QString numberText(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok && !value.isNull() ? QString::number(number) : value.toString();
}

} // namespace

// Worked example for portrait width 703: the heading spans 0 to 543, the logo spans 553 to 703,
// and the title is 453 wide. "Datum:" sits at 470 and the date at 538.
void addListHeader(Report &report, const QString &title, int width)
{
    PageSetup &page = report.page();
    page.leftMm = 15;
    page.topMm = page.rightMm = page.bottomMm = 10;
    report.addBand(QStringLiteral("PageHeaderBand1"), BandType::PageHeader, 110);
    report.addRichTextField(QStringLiteral("QRDBRichTextKopf"), {0, 0, width - kLogoWidth - 10, 102},
                            QStringLiteral("F_REListenKopf"), kCompanyRecord);
    Element &logo = report.addImage(QStringLiteral("QRImageLogo"), {width - kLogoWidth, 0, kLogoWidth, 102});
    logo.stretch = true;
    // The logo is declared disabled. `fillListFurniture` finds it by this name to set the
    // company's image.
    logo.enabled = false;

    report.addBand(QStringLiteral("TitleBand1"), BandType::Title, 57);
    Element &caption = report.addLabel(QStringLiteral("QRLabelTitel"), {0, 10, width - 250, 32}, title);
    caption.font.size = 16;
    caption.font.style.bold = true;
    report.addLabel(QStringLiteral("QRLabelDatum"), {width - 233, 22, 60, 19}, QStringLiteral("Datum:")).alignment =
        Alignment::Right;
    // The date label is empty here. `printMoment` fills it at print time.
    report.addLabel(QStringLiteral("QRLabelDruckdatum"), {width - 165, 22, 165, 19}, QString());
}

void addColumnHeader(Report &report)
{
    report.addBand(QStringLiteral("ColumnHeaderBand1"), BandType::ColumnHeader, 27).frame.drawBottom = true;
}

app::Result<void> setListRows(Report &report, const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    auto rows = SqlRows::open(db, sql, values);
    if (!rows)
        return rows.error();
    report.setRows(std::move(rows).value());
    return {};
}

// Labels sit 70 pixels apart and are 65 wide. For example, count 3 from left 0 places them at 0,
// 70 and 140. The loop adds nothing when count is 0 or less.
void addReserveLabels(Report &report, int count, int left, int top)
{
    for (int i = 1; i <= count; ++i) {
        const QString caption = QStringLiteral("Reserve%1").arg(i);
        report.addLabel(QStringLiteral("QRLabel") + caption, {left + (i - 1) * 70, top, 65, 17}, caption).enabled =
            false;
    }
}

// For width 703, "Seite" ends at 650 and the page number spans 655 to 703.
void addListFooter(Report &report, int width)
{
    Element &summary = report.addBand(QStringLiteral("SummaryBand1"), BandType::Summary, 46);
    summary.frame.drawTop = true;
    report.addLabel(QStringLiteral("QRLabelEnde"), {0, 15, 200, 19}, report::texts::endOfList).font.style.italic = true;

    Element &footer = report.addBand(QStringLiteral("PageFooterBand1"), BandType::PageFooter, 38);
    footer.frame.drawTop = true;
    report
        .addRichTextField(QStringLiteral("QRDBRichTextFuss"), {0, 4, width - 130, 30},
                          QStringLiteral("F_REBrieffussKA"), kCompanyRecord)
        .enabled = false;
    report.addLabel(QStringLiteral("QRLabelSeite"), {width - 113, 10, 60, 19}, QStringLiteral("Seite")).alignment =
        Alignment::Right;
    report.addSystemData(QStringLiteral("QRSysDataSeite"), {width - 48, 10, 48, 19}, SystemData::PageNumber);
}

// The company record must be set before printing, because the header and footer rich-text fields
// read their fields from it. The logo is set only if the layout has an element with that name.
app::Result<void> fillListFurniture(Report &report, const QSqlDatabase &db, const QString &dateFormat)
{
    auto company = readCompanyRecord(db);
    if (!company)
        return company.error();
    report.setRecord(kCompanyRecord, company.value());
    if (Element *logo = report.find(QStringLiteral("QRImageLogo")))
        setCompanyLogo(*logo, company.value());
    printMoment(report, QStringLiteral("QRLabelDruckdatum"), dateFormat);
    return {};
}

// The callback captures the report by reference and is stored in that same report. It reads
// `now()` at print time, not when this is called.
void printMoment(Report &report, const QString &element, const QString &format)
{
    report.onPrint(element,
                   [&report, format](PrintedElement &printed) { printed.text = report.now().toString(format); });
}

// The element is declared as a plain data field on `field`. At print time its text is replaced by
// the barcode text built from that row's number and `kindCode`.
Element &addBarcodeField(Report &report, const QString &name, const QRect &geometry, const QString &field, int kindCode)
{
    report.onPrint(name, [field, kindCode](PrintedElement &element) {
        element.text = barcodeText(kindCode, numberText(element.row.value(field)));
    });
    Element &barcode = report.addDataField(name, geometry, field);
    barcode.font.name = kBarcodeFont;
    return barcode;
}

Element &addColumnTitle(Report &report, const QString &name, const QRect &geometry, const QString &caption)
{
    Element &title = report.addLabel(name, geometry, caption);
    title.font.style.bold = true;
    return title;
}

} // namespace tekvora::lists
