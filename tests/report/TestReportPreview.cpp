/*
 * Drives ReportPreview headless against a ReportLayout, covering page navigation by buttons and
 * keys, a page count that grows while layout goes on, zoom levels and saving as PDF. Widgets are
 * found by object name. Each preview keeps its settings in an ini file inside a temporary
 * directory.
 */
#include "report/ReportLayout.h"
#include "report/ui/ReportPreview.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tekvora::report;

/// The print preview, driven headless.
class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void navigatesPages();
    void countsPagesWhileLayingOut();
    void zooms();
    void savesPdf();

private:
    QTemporaryDir m_settings;
};

namespace {

/// A heading and 60 rows of 10 mm on pages with 267 mm of room below it: 26 per page, 3 pages.
std::unique_ptr<Report> listReport(int rows = 60)
{
    // Header and rows are 38 px, that is 10 mm each, which leaves 277 - 10 = 267 mm for 26 rows
    // per page. 60 rows give 26 + 26 + 8, three pages; 2700 rows give 103 full pages plus 22 rows,
    // 104 pages.
    auto report = std::make_unique<Report>("TQRTest", "Testliste");
    report->addBand("PageHeaderBand1", BandType::PageHeader, 38);
    report->addRichText("QRRichText1", {0, 0, 400, 38}, "{\\rtf1\\ansi {\\b Musterreinigung}\\par Kassel}");
    report->addBand("DetailBand1", BandType::Detail, 38);
    report->addDataField("QRDBText1", {0, 0, 200, 19}, "Nr");
    QList<QVariantList> values;
    for (int n = 1; n <= rows; ++n)
        values.append(QVariantList{n});
    report->setRows(std::make_unique<MemoryRows>(QStringList{"Nr"}, values));
    return report;
}

QString pageText(const ReportPreview &preview)
{
    // The label reads "Seite x von y", with a one-based page number.
    return preview.findChild<QLabel *>("lblPage")->text();
}

} // namespace

void TestReportPreview::navigatesPages()
{
    auto report = listReport();
    ReportLayout layout(*report);
    ReportPreview preview(layout, m_settings.filePath("TV9001.ini"));
    preview.show();
    // Runs the event loop until the layout has finished before the page count is checked.
    QTRY_VERIFY(layout.isFinished());
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(pageText(preview), QString("Seite 1 von 3"));
    auto *prior = preview.findChild<QToolButton *>("btnPrior");
    auto *next = preview.findChild<QToolButton *>("btnNext");
    QVERIFY(!prior->isEnabled());
    next->click();
    // currentPage is zero-based, while the label counts from one.
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(pageText(preview), QString("Seite 2 von 3"));
    preview.findChild<QToolButton *>("btnLast")->click();
    QCOMPARE(pageText(preview), QString("Seite 3 von 3"));
    QVERIFY(!next->isEnabled());
    // From the last page (index 2), PageUp goes back to index 1.
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_Home);
    QCOMPARE(preview.currentPage(), 0);
    QVERIFY(!preview.findChild<QLabel *>("pageView")->pixmap().isNull());
}

void TestReportPreview::countsPagesWhileLayingOut()
{
    auto report = listReport(2700);
    ReportLayout layout(*report);
    ReportPreview preview(layout, m_settings.filePath("TV9001.ini"));
    // The first page is there at once; the count grows while the rest is laid out.
    QCOMPARE(preview.currentPage(), 0);
    // Without show, the layout is still incomplete after the first page.
    QVERIFY(!layout.isFinished());
    // A trailing " …" marks the page count as not yet final.
    QVERIFY(pageText(preview).endsWith(" …"));
    preview.findChild<QToolButton *>("btnNext")->click();
    QCOMPARE(preview.currentPage(), 1);
    // Jumping to the last page forces the layout of all 104 pages.
    preview.findChild<QToolButton *>("btnLast")->click();
    QVERIFY(layout.isFinished());
    QCOMPARE(pageText(preview), QString("Seite 104 von 104"));
}

void TestReportPreview::zooms()
{
    auto report = listReport();
    ReportLayout layout(*report);
    ReportPreview preview(layout, m_settings.filePath("TV9001.ini"));
    preview.resize(800, 700);
    preview.show();
    auto *view = preview.findChild<QLabel *>("pageView");
    preview.setZoom(100);
    QCOMPARE(preview.findChild<QComboBox *>("cbZoom")->currentText(), QString("100 %"));
    const int full = view->pixmap().width();
    // At 100 %, the pixmap is 210 mm wide at the widget's logical DPI, within 2 px of rounding.
    QVERIFY(qAbs(full - 210 * preview.logicalDpiX() / 25.4) < 2);
    preview.setZoom(50);
    QVERIFY(qAbs(view->pixmap().width() - full / 2) < 2);
    // Zoom 0 fits the whole page into the preview's height.
    preview.setZoom(0);
    QVERIFY(view->pixmap().height() <= preview.height());
}

void TestReportPreview::savesPdf()
{
    auto report = listReport();
    ReportLayout layout(*report);
    ReportPreview preview(layout, m_settings.filePath("TV9001.ini"));
    QTemporaryDir dir;
    QString proposed;
    // The chooser stands in for the file dialog: it receives the proposed path, which ends in the
    // report title "Testliste", and returns the path to write.
    preview.setPdfPathChooser([&](const QString &proposal) {
        proposed = proposal;
        return dir.filePath("Liste.pdf");
    });
    preview.findChild<QPushButton *>("btnPdf")->click();
    QVERIFY(proposed.endsWith("/Testliste.pdf"));
    QFile pdf(dir.filePath("Liste.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // "/Count 3" in the page tree shows that the three pages were written.
    QVERIFY(bytes.contains("/Count 3"));

    // Cancelled: nothing written.
    preview.setPdfPathChooser([](const QString &) { return QString(); });
    // The chooser now returns an empty path, which cancels. The file is removed first, so exists()
    // proves that nothing was written.
    pdf.remove();
    preview.findChild<QPushButton *>("btnPdf")->click();
    QVERIFY(!pdf.exists());
}

QTEST_MAIN(TestReportPreview)
#include "TestReportPreview.moc"
