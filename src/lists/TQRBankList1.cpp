/*
 * Builds the bank list report with a fully hand-placed layout that does not use the shared list
 * furniture. Its coordinates match the shared portrait header for width 703, but it has no logo or
 * letter footer. `createBankList` declares the layout, registers the print-date callback, loads
 * the company record for the heading, and sets the bank rows.
 */
#include "lists/TQRBankList1.h"

#include "report/CompanyRecord.h"
#include "report/ReportTexts.h"

namespace tekvora::lists {

using namespace report;

namespace {

// The built-in layout in designer pixels (3.8 per millimetre): A4 portrait, 185 mm across.
void declareLayout(Report &report)
{
    // These margins match the shared list header, leaving 185 mm of printable width.
    PageSetup &page = report.page();
    page.leftMm = 15;
    page.topMm = page.rightMm = page.bottomMm = 10;

    report.addBand("PageHeaderBand1", BandType::PageHeader, 110);
    // The heading takes the full 703-pixel width because this layout has no logo.
    report.addRichTextField("QRDBRichTextKopf", {0, 0, 703, 102}, "F_REListenKopf", kCompanyRecord);

    report.addBand("TitleBand1", BandType::Title, 57);
    Element &title = report.addLabel("QRLabelTitel", {0, 10, 300, 32}, "Banken");
    title.font.size = 16;
    title.font.style.bold = true;
    report.addLabel("QRLabelDatum", {470, 22, 60, 19}, "Datum:").alignment = Alignment::Right;
    report.addLabel("QRLabelDruckdatum", {538, 22, 165, 19}, QString());

    Element &columns = report.addBand("ColumnHeaderBand1", BandType::ColumnHeader, 27);
    columns.frame.drawBottom = true;
    report.addLabel("QRLabelBLZ", {0, 5, 120, 19}, "Bankleitzahl").font.style.bold = true;
    report.addLabel("QRLabelBankName", {140, 5, 400, 19}, "Name der Bank").font.style.bold = true;

    report.addBand("DetailBand1", BandType::Detail, 21);
    report.addDataField("QRDBTextBLZ", {0, 3, 120, 17}, "BankBLZ");
    report.addDataField("QRDBTextBankName", {140, 3, 560, 17}, "BankName");

    Element &summary = report.addBand("SummaryBand1", BandType::Summary, 46);
    summary.frame.drawTop = true;
    report.addLabel("QRLabelEnde", {0, 15, 200, 19}, report::texts::endOfList).font.style.italic = true;

    Element &footer = report.addBand("PageFooterBand1", BandType::PageFooter, 38);
    footer.frame.drawTop = true;
    // "Seite" ends at 650 and the page number spans 655 to 703, the same as the shared footer at
    // portrait width.
    report.addLabel("QRLabelSeite", {590, 10, 60, 19}, "Seite").alignment = Alignment::Right;
    report.addSystemData("QRSysDataSeite", {655, 10, 48, 19}, SystemData::PageNumber);
}

} // namespace

app::Result<std::unique_ptr<Report>> createBankList(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQRBankList1"), QStringLiteral("Druck Bankenliste"));
    declareLayout(*report);
    // The callback holds a raw pointer to the report that stores it, so the pointer is valid
    // whenever the report prints. The three spaces between date and time are part of the format.
    report->onPrint("QRLabelDruckdatum", [list = report.get()](PrintedElement &element) {
        element.text = list->now().toString(QStringLiteral("dd.MM.yyyy   hh:mm")) + QStringLiteral(" Uhr");
    });

    // The company record feeds the `F_REListenKopf` heading. If reading it fails, the whole report
    // is discarded.
    auto company = readCompanyRecord(request.db);
    if (!company)
        return company.error();
    report->setRecord(kCompanyRecord, company.value());
    // The list has no key of its own: the order of entry is the order of the rows.
    auto banks = SqlRows::open(request.db, QStringLiteral("SELECT BankBLZ, BankName FROM Banken.DB ORDER BY rowid"));
    if (!banks)
        return banks.error();
    report->setRows(std::move(banks).value());
    return report;
}

} // namespace tekvora::lists
