/*
 * Lays out reports, writes them with writePdf into a temporary directory and reads the files back
 * with the poppler command-line tools, plus zbarimg for barcodes. initTestCase skips the whole
 * class when pdftotext or pdfinfo cannot be found. tool runs one program and returns its standard
 * output, which the tests then search with regular expressions. letterReport supplies a three-page
 * report with masked amounts, which several tests adjust before laying it out.
 */
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::report;

/// Reports written as PDF, read back with the poppler tools.
class TestReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textReadsBack();
    void paperSize_data();
    void paperSize();
    void brokenGeometryStillWrites();
    void longValueInColumn_data();
    void longValueInColumn();
    void barcodesDecode();

private:
    QString tool(const QString &name, const QStringList &args);
    // All tests write their files here under names of their own; the directory is removed together
    // with the test object.
    QTemporaryDir m_dir;
};

namespace {

// Builds 120 rows whose durations are n * 1000.5. Masked with "#,##0.00" and read as the test
// expects, row 1 prints "1.000,50" and row 120 prints "120.060,00".
std::unique_ptr<Report> letterReport()
{
    auto report = std::make_unique<Report>("TQRTest", "Brief");
    report->addBand("PageHeaderBand1", BandType::PageHeader, 60).frame.drawBottom = true;
    Element &title = report->addLabel("QRLabelTitel", {0, 10, 400, 30}, "Objektliste Müller & Söhne");
    title.font.size = 16;
    title.font.style.bold = true;
    report->addBand("DetailBand1", BandType::Detail, 20);
    report->addDataField("QRDBTextNr", {0, 0, 60, 17}, "Nr").alignment = Alignment::Right;
    report->addDataField("QRDBTextStrasse", {80, 0, 300, 17}, "Strasse");
    report->addDataField("QRDBTextDauer", {400, 0, 80, 17}, "Dauer").mask = "#,##0.00";
    report->addBand("PageFooterBand1", BandType::PageFooter, 30);
    report->addSystemData("QRSysDataSeite", {0, 5, 200, 17}, SystemData::PageNumber, "Seite ");
    QList<QVariantList> rows;
    for (int n = 1; n <= 120; ++n)
        rows.append(QVariantList{n, QString("Große Straße %1").arg(n), n * 1000.5});
    report->setRows(std::make_unique<MemoryRows>(QStringList{"Nr", "Strasse", "Dauer"}, rows));
    return report;
}

} // namespace

void TestReportPdf::initTestCase()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
}

// Waits up to 30 s for the program and does not check its exit code. A tool that fails or cannot
// start leaves empty or partial output, which the caller's match then rejects.
QString TestReportPdf::tool(const QString &name, const QStringList &args)
{
    QProcess process;
    process.start(name, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestReportPdf::textReadsBack()
{
    auto report = letterReport();
    ReportLayout layout(*report);
    const QString pdf = m_dir.filePath("brief.pdf");
    QVERIFY(writePdf(layout, pdf).ok());
    // pdfinfo prints a "Pages:" line, and the 120 rows must fill exactly three pages.
    QVERIFY(tool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));
    const QString page1 = tool("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
    QVERIFY2(page1.contains("Objektliste Müller & Söhne"), qPrintable(page1));
    QVERIFY(page1.contains(QRegularExpression("1\\s+Große Straße 1\\s+1.000,50")));
    QVERIFY(page1.contains("Seite 1"));
    const QString page3 = tool("pdftotext", {"-f", "3", "-l", "3", "-layout", pdf, "-"});
    QVERIFY(page3.contains(QRegularExpression("120\\s+Große Straße 120\\s+120.060,00")));
    QVERIFY(page3.contains("Seite 3"));
    // The fonts travel with the file.
    const QStringList fonts = tool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    // pdffonts prints a heading line and a rule first. Every line after them must read yes in the
    // embedded column, followed by the subset and Unicode columns and an object number.
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts)
        QVERIFY2(font.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+")), qPrintable(font));
}

void TestReportPdf::paperSize_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("points");

    // A4 at 72 points per 25.4 mm is 595 × 842 points, and landscape swaps them. A custom length
    // of 100 mm gives 100 / 25.4 * 72 = 283.46, shown as 283, while the width stays 595.
    QTest::addRow("A4 portrait") << false << 0.0 << "595 x 842";
    QTest::addRow("A4 landscape") << true << 0.0 << "842 x 595";
    QTest::addRow("custom length 100 mm") << false << 100.0 << "595 x 283";
}

void TestReportPdf::paperSize()
{
    QFETCH(bool, landscape);
    QFETCH(double, length);
    QFETCH(QString, points);

    auto report = letterReport();
    report->page().landscape = landscape;
    // customPaper is switched on only for a nonzero length, so the A4 rows keep the standard size.
    report->page().customPaper = length != 0;
    report->page().paperLengthMm = length;
    ReportLayout layout(*report);
    const QString pdf = m_dir.filePath("format.pdf");
    QVERIFY(writePdf(layout, pdf).ok());
    const QString info = tool("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + points + " pts")), qPrintable(info));
}

void TestReportPdf::brokenGeometryStillWrites()
{
    auto report = letterReport();
    for (Element &element : report->elements()) {
        // Sets font size, frame, colour and the widths of non-band elements to out-of-range
        // values; the test only asks that a file with pages is still written.
        element.font.size = 2147483647;
        element.frame = {-1, FrameStyle::InsideFrame, 2147483647, true, true, true, true};
        element.color = -16777201;
        element.width = element.kind == ElementKind::Band ? element.width : -40;
    }
    report->find("QRLabelTitel")->height = 2147483647;
    report->find("QRLabelTitel")->left = -2147483647;
    report->page().leftMm = 1e9;
    ReportLayout layout(*report);
    const QString pdf = m_dir.filePath("kaputt.pdf");
    QVERIFY(writePdf(layout, pdf).ok());
    QVERIFY(tool("pdfinfo", {pdf}).contains("Pages:"));
}

void TestReportPdf::longValueInColumn_data()
{
    QTest::addColumn<Alignment>("alignment");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("printed");

    // The column is 70 px, about 18.4 mm wide. Left-aligned text that does not fit is cut with an
    // ellipsis, while a right-aligned amount prints whole.
    QTest::addRow("left text stops at its column") << Alignment::Left << "Ingenieurbüro Hartmann und Partner"
                                                   << "Ingenieur…";
    QTest::addRow("left text that fits") << Alignment::Left << "Roth"
                                         << "Roth";
    QTest::addRow("right-aligned amount in full") << Alignment::Right << "1.234.567,89"
                                                  << "1.234.567,89";
}

void TestReportPdf::longValueInColumn()
{
    QFETCH(Alignment, alignment);
    QFETCH(QString, value);
    QFETCH(QString, printed);

    Report report("TQRTest", "Spalten");
    report.addBand("DetailBand1", BandType::Detail, 20);
    report.addDataField("QRDBTextMatch", {200, 0, 70, 17}, "Match").alignment = alignment;
    report.addDataField("QRDBTextOrt", {275, 0, 100, 17}, "Ort");
    report.setRows(std::make_unique<MemoryRows>(QStringList{"Match", "Ort"}, QList<QVariantList>{{value, "Kassel"}}));
    ReportLayout layout(report);
    const QString pdf = m_dir.filePath("spalten.pdf");
    QVERIFY(writePdf(layout, pdf).ok());
    // simplified collapses the layout spacing, so the value must open the page text and the
    // neighbouring column must still appear.
    const QString page = tool("pdftotext", {"-layout", pdf, "-"}).simplified();
    QVERIFY2(page.startsWith(printed) && page.contains("Kassel"), qPrintable(page));
}

void TestReportPdf::barcodesDecode()
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // A QSKIP here skips only this test, not the class.
    if (zbarimg.isEmpty() || pdftoppm.isEmpty())
        QSKIP("zbarimg or pdftoppm is not installed (zbar-tools, poppler-utils): barcodes not decoded");
    // Labels three across, the barcode under number and name, as the label sheets print them.
    Report report("TQRTest", "Labels");
    report.page().columns = 3;
    report.page().columnSpacingMm = 5;
    report.addBand("DetailBand1", BandType::Detail, 133);
    report.addDataField("QRDBTextNr", {8, 4, 60, 19}, "Nr").font.style.bold = true;
    report.addDataField("QRDBTextBarcode", {8, 30, 200, 80}, "Barcode").font.name = "IDAutomationHC39M";
    const QStringList codes{"ON9", "ON10", "ON4711", "MA12", "TN305", "ON999999"};
    QList<QVariantList> rows;
    // The Nr field shows the code without its first two letters ("ON4711" becomes "4711"). The
    // barcode field wraps the code in '!', but the decoded result carries only the code.
    for (const QString &code : codes)
        rows.append(QVariantList{code.mid(2), "!" + code + "!"});
    report.setRows(std::make_unique<MemoryRows>(QStringList{"Nr", "Barcode"}, rows));
    ReportLayout layout(report);
    const QString pdf = m_dir.filePath("labels.pdf");
    QVERIFY(writePdf(layout, pdf).ok());
    // pdftoppm names the page-one image with the prefix plus "-1"; all six labels fit on page one,
    // three per row.
    tool(pdftoppm, {"-r", "300", "-png", "-f", "1", "-l", "1", pdf, m_dir.filePath("labels")});
    QStringList decoded = tool(zbarimg, {"-q", m_dir.filePath("labels-1.png")}).split('\n', Qt::SkipEmptyParts);
    // Both lists are sorted, so the comparison ignores the order in which the symbols were found.
    decoded.sort();
    QStringList expected;
    for (const QString &code : codes)
        expected << "CODE-39:" + code;
    expected.sort();
    QCOMPARE(decoded, expected);
}

QTEST_MAIN(TestReportPdf)
#include "TestReportPdf.moc"
