/*
 * Checks the TQRLabels label sheet that lists::createLabelSheet builds from a label set, and
 * createLabelSheetOf builds from a table that was already collected. Each test gets a fresh
 * ListsStore and adds its own rows, through raw SQL or helpers such as addStaff. The printed texts
 * are read with test::printedItems and textsOf, positions and pages come from ReportLayout and
 * layoutLines, and barcode scanning goes through writePdf and decodedBarcodes, skipping when no
 * reader is available. The tests also check that a sheet's temporary table lives exactly as long
 * as its report.
 */
#include "ListsFixture.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/SqlHelpers.h"
#include "lists/TQRLabels.h"
#include "report/LayoutText.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"
#include "support/DecodedBarcodes.h"

#include <QTest>

using namespace tekvora;
using lists::LabelSet;

// LabelSet must be a registered meta-type to serve as a QTest data column.
Q_DECLARE_METATYPE(LabelSet)

/// The label sheet: order, selection, the three columns, and what a reader makes of the labels.
class TestLabelSheet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labelsInNumberOrder();
    void threeAcrossTheSheet();
    void unselectedRowsPrintAnEmptySheet();
    void tableGoesWithTheReport();
    void nothingToPrint_data();
    void nothingToPrint();
    void barcodesScanAsTheirRecords_data();
    void barcodesScanAsTheirRecords();

private:
    std::unique_ptr<test::ListsStore> m_store;
};

void TestLabelSheet::init()
{
    // The old store goes first, so two stores never coexist.
    m_store.reset();
    m_store = std::make_unique<test::ListsStore>();
}

void TestLabelSheet::cleanup()
{
    m_store.reset();
}

void TestLabelSheet::labelsInNumberOrder()
{
    // Numbers 100, 10, 9 are entered in falling order, so a sheet in key order would differ from
    // one in number order.
    test::ListsStore::exec({"insert into Objekte (O_ID, O_Nr, O_Match, O_Selected) values (1, 100, 'Hundert', 'true'), "
                            "(2, 10, 'Zehn', 'true'), (3, 9, 'Neun \"Süd\"', 'true')"});
    auto report = lists::createLabelSheet(LabelSet::Sites, m_store->request());
    QVERIFY2(report.ok(), qPrintable(report.errorText()));
    QCOMPARE(report.value()->name(), QStringLiteral("TQRLabels"));
    QCOMPARE(report.value()->title(), QStringLiteral("Druck Barcode-Labels"));
    const QStringList items = test::printedItems(*report.value());
    // The three fields per label are number, name and barcode, here in number order 9, 10, 100 and
    // not in text order, where "100" would come before "9".
    QCOMPARE(test::textsOf(items, "QRDBTextField1"), (QStringList{"9", "10", "100"}));
    QCOMPARE(test::textsOf(items, "QRDBTextField2"), (QStringList{"Neun \"Süd\"", "Zehn", "Hundert"}));
    QCOMPARE(test::textsOf(items, "QRDBTextField3"), (QStringList{"!ON9!", "!ON10!", "!ON100!"}));
}

void TestLabelSheet::threeAcrossTheSheet()
{
    m_store->addStaff(30);
    auto report = lists::createLabelSheet(LabelSet::Staff, m_store->request());
    QVERIFY(report.ok());
    report::ReportLayout layout(*report.value());
    QStringList lefts;
    QSet<QString> columns;
    int pageOne = 0;
    // Each layout line is tab-separated: field 0 is the page, field 1 the element name and field 3
    // its left position. Only the barcode field is counted, so each label counts once.
    for (const QString &line : report::layoutLines(layout)) {
        const QStringList fields = line.split(u'\t');
        if (fields[1] != "QRDBTextField3")
            continue;
        columns.insert(fields[3]);
        // The comparison adds 1 for every label placed on page 1.
        pageOne += fields[0] == "1";
    }
    // 24 active employees: one sheet of 3 x 8 labels, 70 mm apart.
    QCOMPARE(layout.pageCount(), 1);
    QCOMPARE(pageOne, 24);
    // Three distinct left positions mean three columns, and no label sits anywhere else.
    QCOMPARE(columns, (QSet<QString>{"3.95", "73.95", "143.95"}));
}

// Deselecting every row of an already collected table must still give a printable sheet: one page,
// no data fields, and a PDF that can be written.
void TestLabelSheet::unselectedRowsPrintAnEmptySheet()
{
    m_store->addActivities(6);
    auto table = lists::collectLabels(db::database(), {LabelSet::Activities, 1, 0});
    QVERIFY(table.ok());
    // The rows are deselected in the table itself, after collection and before the sheet is built
    // from it.
    test::ListsStore::exec({"update " + table.value()->name() + " set L_Selected='false'"});
    // std::move hands the table out of the result into the report, which then owns it.
    auto report = lists::createLabelSheetOf(std::move(table).value(), db::database());
    QVERIFY(report.ok());
    report::ReportLayout layout(*report.value());
    // No layout line names a QRDBText element, so not a single label was placed.
    QVERIFY(report::layoutLines(layout).filter("QRDBText").isEmpty());
    QCOMPARE(layout.pageCount(), 1);
    // The temporary directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(report::writePdf(layout, dir.filePath("leer.pdf")).ok());
}

// Each report keeps its own table alive, under its own name, until the report is destroyed.
void TestLabelSheet::tableGoesWithTheReport()
{
    m_store->addSites(3);
    {
        // Mode 0 takes all three sites, and the table is named Tmppr000.
        auto first = lists::createLabelSheet(LabelSet::Sites, m_store->request({{"mode", 0}}));
        QVERIFY(first.ok());
        QVERIFY(db::tableExists("Tmppr000", db::database()));
        auto second = lists::createLabelSheet(LabelSet::Sites, m_store->request({{"mode", 2}}));
        QVERIFY(second.ok());
        QVERIFY(db::tableExists("Tmppr001", db::database()));
        // The second print has its own rows: only the inactive site 3.
        QCOMPARE(test::textsOf(test::printedItems(*second.value()), "QRDBTextField3"), QStringList{"!ON3!"});
        // The first report still reads its own three rows after the second table was created.
        QCOMPARE(test::textsOf(test::printedItems(*first.value()), "QRDBTextField3").size(), 3);
    }
    // Both reports were destroyed at the end of the block, and their tables with them.
    QVERIFY(!db::tableExists("Tmppr000", db::database()));
    QVERIFY(!db::tableExists("Tmppr001", db::database()));
}

// The test adds no rows, so every set finds nothing; only the staff set has its own message.
void TestLabelSheet::nothingToPrint_data()
{
    QTest::addColumn<LabelSet>("set");
    QTest::addColumn<QString>("message");
    QTest::addRow("sites") << LabelSet::Sites << "Keine Datensätze gewählt";
    QTest::addRow("activities of a site") << LabelSet::SiteActivities << "Keine Datensätze gewählt";
    QTest::addRow("activities") << LabelSet::Activities << "Keine Datensätze gewählt";
    QTest::addRow("staff") << LabelSet::Staff << "Es gibt keine aktiven Mitarbeiter.";
}

void TestLabelSheet::nothingToPrint()
{
    QFETCH(LabelSet, set);
    // A site number is given so that the site-activities case fails on missing rows rather than on
    // a missing argument.
    auto report = lists::createLabelSheet(set, m_store->request({{"site", 1}}));
    QVERIFY(!report.ok());
    // QTEST compares the error text with the row's "message" column.
    QTEST(report.errorText(), "message");
    // A failed attempt leaves no table behind.
    QVERIFY(!db::tableExists("Tmppr000", db::database()));
}

void TestLabelSheet::barcodesScanAsTheirRecords_data()
{
    QTest::addColumn<LabelSet>("set");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("staff") << LabelSet::Staff << test::ListsStore::expectedCodes("MA", 25, 5);
}

// Builds a sheet for 25 employees, writes it as PDF and compares the codes a barcode reader finds
// with the expected ones.
void TestLabelSheet::barcodesScanAsTheirRecords()
{
    QFETCH(LabelSet, set);
    QFETCH(QStringList, expected);
    m_store->addStaff(25);
    auto report = lists::createLabelSheet(set, m_store->request());
    QVERIFY(report.ok());
    report::ReportLayout layout(*report.value());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Etiketten.pdf");
    QVERIFY(report::writePdf(layout, pdf).ok());
    const std::optional<QStringList> decoded = test::decodedBarcodes(pdf, dir.path());
    // decodedBarcodes returns nothing when no reader can be run, and the test is then skipped
    // rather than failed.
    if (!decoded)
        QSKIP(test::kNoBarcodeReader);
    QStringList codes;
    // The reader reports each code with its symbology, so every expected code gets the "CODE-39:"
    // prefix.
    for (const QString &code : expected)
        codes << "CODE-39:" + code;
    // Only the expected list is sorted here, so the comparison relies on decodedBarcodes returning
    // its codes in sorted order.
    codes.sort();
    QCOMPARE(*decoded, codes);
}

QTEST_MAIN(TestLabelSheet)
#include "TestLabelSheet.moc"
