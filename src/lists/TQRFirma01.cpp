/*
 * Builds the company data sheet. A child band under the title prints one company record as label
 * and value lines, followed by the list heading and letter footer texts. The layout comes from the
 * shared header and footer plus a table of lines. `createCompanySheet` fills the furniture, which
 * also loads the company record, and then appends the record's internal name to the title.
 */
#include "lists/TQRFirma01.h"

#include "lists/ListFurniture.h"
#include "report/CompanyRecord.h"

namespace tekvora::lists {

using namespace report;

namespace {

// Vertical step between lines in designer pixels.
constexpr int kLine = 24;
// Value fields start 10 pixels right of the 190-wide captions.
constexpr int kValueLeft = 200;

// One printed line of the sheet. A null `field` makes the line a bold section heading with no
// value.
struct Line
{
    const char *label;
    const char *caption;
    const char *field;
    const char *secondField = nullptr; ///< printed right of the first ("Plz / Ort")
};

void declareLayout(Report &report)
{
    addListHeader(report, QStringLiteral("Firmendaten "), kPortraitWidth);

    // One company: its data print once, on the title band.
    const Line lines[] = {
        {"QRLabelName1", "Name 1", "F_Name1"},
        {"QRLabelName2", "Name 2", "F_Name2"},
        {"QRLabelName3", "Name 3", "F_Name3"},
        {"QRLabelStrasse", "Straße", "F_Strasse"},
        {"QRLabelPlzOrt", "Plz / Ort", "F_Plz", "F_Ort"},
        {"QRLabelTelefon", "Telefon", "F_Telefon1"},
        {"QRLabelHandy", "Handy", "F_Handy"},
        {"QRLabelFax", "Fax", "F_Fax"},
        {"QRLabelEmail", "e-Mail", "F_Email"},
        {"QRLabelInternet", "Web-Adresse", "F_Internet"},
        {"QRLabelBank", "Bank", "F_BankName"},
        {"QRLabelBlz", "BLZ", "F_Blz"},
        {"QRLabelKonto", "Konto-Nr.", "F_KontoNr"},
        {"QRLabelBasisnummern", "Basisnummern", nullptr},
        {"QRLabelMinObjekt", "Objekte", "F_MinNrObjekt"},
        {"QRLabelMinPersonal", "Personal", "F_MinNrPersonal"},
        {"QRLabelMinTaetig", "Tätigkeiten", "F_MinNrTaetig"},
    };
    // Height 700 holds everything below. The 17 lines end at 416, the autosave line sits at 428,
    // the heading text at 488 to 590, and the footer text at 622 to 682.
    Element &data = report.addChild(QStringLiteral("ChildBand1"), QStringLiteral("TitleBand1"), 700);
    data.frame.drawTop = true;
    int top = 8;
    for (const Line &line : lines) {
        Element &label = report.addLabel(QLatin1String(line.label), {0, top, 190, 19}, QString::fromUtf8(line.caption));
        label.font.style.bold = line.field == nullptr;
        if (line.field) {
            // The element name drops the two-character prefix of the field, so "F_Name1" becomes
            // "QRDBTextName1".
            const QString name = QStringLiteral("QRDBText") + QLatin1String(line.field).mid(2);
            // A line with a second field splits its value: the first is 80 wide at 200, and the
            // second is 390 wide at 290.
            const int width = line.secondField ? 80 : 480;
            report.addDataField(name, {kValueLeft, top, width, 19}, QLatin1String(line.field), kCompanyRecord);
            if (line.secondField)
                report.addDataField(QStringLiteral("QRDBText") + QLatin1String(line.secondField).mid(2),
                                    {kValueLeft + 90, top, 390, 19}, QLatin1String(line.secondField), kCompanyRecord);
        }
        top += kLine;
    }
    top += kLine / 2;
    report.addLabel(QStringLiteral("QRLabelAutoSichern"), {0, top, 380, 19},
                    QStringLiteral("Automatische Datensicherung vor Daten-Übernahme"));
    report.addDataField(QStringLiteral("QRDBTextAutoSichern"), {390, top, 80, 19},
                        QStringLiteral("F_AutoSichernRechErst"), kCompanyRecord);
    // The step of 36 gives the heading text extra space after the autosave line.
    top += kLine * 3 / 2;
    report
        .addLabel(QStringLiteral("QRLabelKopfzeile"), {0, top, 300, 19},
                  QStringLiteral("Kopfzeile für Listenausdrucke"))
        .font.style.bold = true;
    report.addRichTextField(QStringLiteral("QRDBRichTextListenKopf"), {0, top + kLine, kPortraitWidth, 102},
                            QStringLiteral("F_REListenKopf"), kCompanyRecord);
    // The step of 134 skips the caption line plus the 102-pixel heading field and an 8-pixel gap.
    top += kLine + 110;
    report
        .addLabel(QStringLiteral("QRLabelFusszeile"), {0, top, 300, 19}, QStringLiteral("Fußzeile für Listenausdrucke"))
        .font.style.bold = true;
    report.addRichTextField(QStringLiteral("QRDBRichTextBrieffuss"), {0, top + kLine, kPortraitWidth, 60},
                            QStringLiteral("F_REBrieffussKA"), kCompanyRecord);
    addListFooter(report, kPortraitWidth);
}

} // namespace

app::Result<std::unique_ptr<Report>> createCompanySheet(const ReportRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("TQRFirma01"), QStringLiteral("Druck Firmendaten"));
    declareLayout(*report);
    if (const auto filled = fillListFurniture(*report, request.db, QStringLiteral("dd.MM.yyyy hh:mm 'Uhr'")); !filled)
        return filled.error();
    // Reads the record that `fillListFurniture` just set, so this must come after that call.
    const QString internalName = report->record(kCompanyRecord).value(QStringLiteral("F_NameIntern")).toString();
    report->onPrint(QStringLiteral("QRLabelTitel"),
                    [internalName](PrintedElement &element) { element.text = element.element.caption + internalName; });
    return report;
}

} // namespace tekvora::lists
