/*
 * Tests the Code 39 functions code39Payload, isCode39Font and paintCode39. For decoding,
 * initTestCase writes one PDF page per entry of decodeCases(), renders the pages to PNG at 300 dpi
 * with pdftoppm, and decodesFromPdf reads each page with zbarimg. A data row's index is its page
 * index, so decodeCases() must return the same order on every call. The other tests paint into a
 * QImage and count dark pixels: to keep bars inside the target, to check the printed module width,
 * and to check that unencodable texts paint nothing.
 */
#include "report/Code39.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::report;

namespace {

// One PDF page: the row name, the text passed to paintCode39, what zbarimg must print after
// "CODE-39:", the target size in millimetres, and whether the readable text is painted under the
// bars.
struct DecodeCase
{
    QString name;
    QString barcodeText;
    QString decoded;
    QSizeF sizeMm;
    bool withText;
};

// Label-sized targets are the narrow end: a third of an A4 sheet less margins holds the bars.
const QSizeF kLabelMm(40, 7);
const QSizeF kListMm(110, 20);

QList<DecodeCase> decodeCases()
{
    // The expected texts drop the "!" marks and turn each "=" into a blank.
    const QList<std::pair<QString, QString>> texts = {
        {"!ON1!", "ON1"},           {"!MA9!", "MA9"},           {"!TN10!", "TN10"},       {"!ON4711!", "ON4711"},
        {"!MA999999!", "MA999999"}, {"!TN999999!", "TN999999"}, {"!ON=4711!", "ON 4711"}, {"!MA47=11!", "MA47 11"},
    };
    QList<DecodeCase> cases;
    // Each text is tested twice, as a label with text and as a list entry without. The two extra
    // cases cross these, giving 8 × 2 + 2 = 18 pages.
    for (const auto &[text, decoded] : texts) {
        cases.append({text + " label", text, decoded, kLabelMm, true});
        cases.append({text + " list", text, decoded, kListMm, false});
    }
    cases.append({"label without text", "!TN999999!", "TN999999", kLabelMm, false});
    cases.append({"list with text", "!ON4711!", "ON4711", kListMm, true});
    return cases;
}

constexpr double kPageMarginMm = 5;

// One small page per case with the barcode inside the page margin, in the writer's own pixels.
bool writeCasesPdf(const QString &path, const QList<DecodeCase> &cases)
{
    // At 1200 dpi, a 40 mm label is 40 × 1200 / 25.4 ≈ 1890 writer pixels wide.
    constexpr int kDpi = 1200;
    const auto pixels = [](double mm) { return mm * kDpi / 25.4; };
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    QPainter painter;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QSizeF size = cases[i].sizeMm;
        // The page size is set before begin() or newPage(), so each page gets its own size.
        // Margins are zeroed so that target coordinates count from the paper's edge.
        writer.setPageSize(QPageSize(size + QSizeF(2 * kPageMarginMm, 2 * kPageMarginMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF());
        // The first page comes from begin() and each later one from newPage(); any failure stops
        // the file.
        if (i == 0 ? !painter.begin(&writer) : !writer.newPage())
            return false;
        const QRectF target(pixels(kPageMarginMm), pixels(kPageMarginMm), pixels(size.width()), pixels(size.height()));
        paintCode39(painter, target, cases[i].barcodeText, cases[i].withText, QFont(QStringLiteral("DejaVu Sans"), 8));
    }
    // end() finishes the PDF, and its result decides the return value.
    return painter.end();
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 seconds and never checks the exit code, so a tool that fails or hangs just
    // yields its stdout so far, often empty.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// How many dark pixels an image holds inside and outside a rectangle.
std::pair<int, int> darkPixels(const QImage &image, const QRect &inside)
{
    // A pixel counts as dark when its gray value is below 128.
    int in = 0;
    int out = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++(inside.contains(x, y) ? in : out);
    return {in, out};
}

QImage paintedImage(const QRect &target, const QString &barcodeText, bool withText)
{
    // A white 400 × 200 canvas with a 12 pixel font; the staysInsideTarget rectangles all fit
    // inside it.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(12);
    paintCode39(painter, target, barcodeText, withText, font);
    return image;
}

// The width in pixels from the first to the last bar painted on a row of the image.
int barExtent(const QImage &image, int row)
{
    // Returns 0 when the row has no dark pixel; otherwise the count runs from the first to the
    // last dark pixel inclusive.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, row)) < 128) {
            first = first < 0 ? x : first;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

class TestCode39 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void payload_data();
    void payload();
    void barcodeFont_data();
    void barcodeFont();
    void decodesFromPdf_data();
    void decodesFromPdf();
    void staysInsideTarget_data();
    void staysInsideTarget();
    void barWidthInAnyUnits_data();
    void barWidthInAnyUnits();
    void textsWithoutBars_data();
    void textsWithoutBars();

private:
    // Holds the PDF and the rendered PNGs for the whole test run.
    QTemporaryDir m_dir;
    // Empty when zbarimg is not on the PATH.
    QString m_zbarimg;
    // PNG names sorted by name, which must match page order, because a data row's index selects
    // the file.
    QStringList m_pages;
};

void TestCode39::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Returns without failing, which leaves m_pages empty so that decodesFromPdf skips.
    if (m_zbarimg.isEmpty() || pdftoppm.isEmpty())
        return; // the decoding test says why it skips
    const QString pdf = m_dir.filePath(QStringLiteral("barcodes.pdf"));
    QVERIFY(writeCasesPdf(pdf, decodeCases()));
    runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf,
                       m_dir.filePath(QStringLiteral("page"))});
    m_pages = QDir(m_dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    // Exactly one PNG per case, or later page indices would point at the wrong barcode.
    QCOMPARE(m_pages.size(), decodeCases().size());
}

void TestCode39::payload_data()
{
    QTest::addColumn<QString>("barcodeText");
    QTest::addColumn<QString>("payload");
    // The rows expect "!" or "*" marks to be dropped, "=" to become a blank, letters to be
    // uppercased and outer blanks to be trimmed. A text of marks only gives an empty payload.
    QTest::addRow("site") << "!ON4711!"
                          << "ON4711";
    QTest::addRow("blanks as =") << "!ON=47=11!"
                                 << "ON 47 11";
    QTest::addRow("without marks") << "MA12"
                                   << "MA12";
    QTest::addRow("lower case") << "!tn305!"
                                << "TN305";
    QTest::addRow("star marks") << "*TN305*"
                                << "TN305";
    QTest::addRow("blanks around") << " !MA12! "
                                   << "MA12";
    QTest::addRow("only marks") << "!!"
                                << "";
    QTest::addRow("empty") << ""
                           << "";
}

void TestCode39::payload()
{
    QFETCH(QString, barcodeText);
    QTEST(code39Payload(barcodeText), "payload");
}

void TestCode39::barcodeFont_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<bool>("code39");
    // The rows expect case and a trailing blank to be ignored, and accept either C39 size; a font
    // name with 128 in place of 39 is refused.
    QTest::addRow("layout font") << "IDAutomationHC39M" << true;
    QTest::addRow("other case") << "idautomationhc39m" << true;
    QTest::addRow("other size") << "IDAutomationC39S" << true;
    QTest::addRow("blank after") << "IDAutomationHC39M " << true;
    QTest::addRow("text font") << "Arial" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("other barcode") << "IDAutomationHC128" << false;
}

void TestCode39::barcodeFont()
{
    QFETCH(QString, fontName);
    QTEST(isCode39Font(fontName), "code39");
}

void TestCode39::decodesFromPdf_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("decoded");
    const QList<DecodeCase> cases = decodeCases();
    // The row number doubles as the page number.
    for (qsizetype i = 0; i < cases.size(); ++i)
        QTest::addRow("%s", qPrintable(cases[i].name)) << int(i) << cases[i].decoded;
}

void TestCode39::decodesFromPdf()
{
    if (m_zbarimg.isEmpty() || m_pages.isEmpty())
        QSKIP("zbarimg or pdftoppm is not installed (packages zbar-tools, poppler-utils): barcodes not decoded");
    QFETCH(int, page);
    QFETCH(QString, decoded);
    const QString result = runTool(m_zbarimg, {QStringLiteral("-q"), m_dir.filePath(m_pages[page])});
    // With -q, zbarimg prints only "symbology:data".
    QCOMPARE(result, QStringLiteral("CODE-39:") + decoded);
}

void TestCode39::staysInsideTarget_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<bool>("withText");
    QTest::addRow("wide") << QRect(20, 20, 360, 60) << false;
    QTest::addRow("wide with text") << QRect(20, 20, 360, 60) << true;
    QTest::addRow("narrow") << QRect(50, 50, 80, 30) << true;
    // A target only 4 pixels high, with text on, still must not paint outside.
    QTest::addRow("flat") << QRect(10, 100, 300, 4) << true;
}

void TestCode39::staysInsideTarget()
{
    QFETCH(QRect, target);
    QFETCH(bool, withText);
    // Needs some bars inside the target and not a single dark pixel outside it.
    const auto [inside, outside] = darkPixels(paintedImage(target, QStringLiteral("!TN999999!"), withText), target);
    QVERIFY(inside > 0);
    QCOMPARE(outside, 0);
}

void TestCode39::barWidthInAnyUnits_data()
{
    QTest::addColumn<double>("unitsPerMm");
    // About 11.81 units per millimetre, which matches the 300 dpi of the image.
    QTest::addRow("device pixels") << 300 / 25.4;
    QTest::addRow("millimetres") << 1.0;
    QTest::addRow("designer pixels") << 3.8;
}

// A wide field keeps the bars at 0.4 mm a module, whatever units the painter was set to.
void TestCode39::barWidthInAnyUnits()
{
    QFETCH(double, unitsPerMm);
    constexpr double dpi = 300;
    QImage image(1400, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Maps painter units onto 300 dpi pixels. In millimetres the scale is about 11.81, so the 100
    // mm target spans about 1181 pixels.
    painter.scale(dpi / 25.4 / unitsPerMm, dpi / 25.4 / unitsPerMm);
    paintCode39(painter, QRectF(5 * unitsPerMm, 5 * unitsPerMm, 100 * unitsPerMm, 15 * unitsPerMm),
                QStringLiteral("!TN1!"), false, QFont());
    painter.end();
    // "*TN1*": five characters of 13 modules less the last gap
    const double expected = 64 * 0.4 * dpi / 25.4;
    // Measures the row 10 mm down, inside the 5–20 mm band of the target, and allows 2 pixels of
    // rounding.
    QVERIFY2(std::abs(barExtent(image, qRound(10 * dpi / 25.4)) - expected) <= 2,
             qPrintable(QString::number(barExtent(image, qRound(10 * dpi / 25.4)))));
}

void TestCode39::textsWithoutBars_data()
{
    QTest::addColumn<QString>("barcodeText");
    // Empty text, marks only, an umlaut or a "#": none of them may paint anything, with or without
    // the target.
    QTest::addRow("empty") << "";
    QTest::addRow("only marks") << "!!";
    QTest::addRow("umlaut") << "!ÖN1!";
    QTest::addRow("not in code 39") << "!ON#1!";
}

void TestCode39::textsWithoutBars()
{
    QFETCH(QString, barcodeText);
    const QRect target(20, 20, 360, 60);
    QCOMPARE(darkPixels(paintedImage(target, barcodeText, false), target), std::make_pair(0, 0));
}

QTEST_MAIN(TestCode39)
#include "TestCode39.moc"
