/*
 * Checks the TQRObjList01 site list that lists::createSiteList builds. The tests cover which sites
 * each filter mode picks and in what order, the headings printed when nothing is selected, sorting
 * by an index of Objekte, the fixed texts, the company header and disabled placeholders, the
 * refusal of bad arguments, and whether the printed barcodes scan as their sites. Each test gets a
 * fresh ListsStore, adds its own sites, and reads the printed texts through test::printedItems and
 * textsOf.
 */
#include "ListsFixture.h"
#include "lists/TQRObjList01.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"
#include "support/DecodedBarcodes.h"

#include <QTest>

using namespace tekvora;

/// The site list: which sites, in which order, with which barcodes, and what a reader makes of them.
class TestSiteList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sitesOfTheFilterMode_data();
    void sitesOfTheFilterMode();
    void noSiteMarkedPrintsHeadingsOnly();
    void ordersByTheEditorsIndex();
    void furnitureAndColumns();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void barcodesScanAsTheirSites();

private:
    std::unique_ptr<test::ListsStore> m_store;
};

void TestSiteList::init()
{
    // The old store is destroyed before the new one is built.
    m_store.reset();
    m_store = std::make_unique<test::ListsStore>();
}

void TestSiteList::cleanup()
{
    m_store.reset();
}

// mode may come as a number or as text; with no mode, the list behaves like mode 1.
void TestSiteList::sitesOfTheFilterMode_data()
{
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QStringList>("barcodes");
    // Site 9 has no O_Aktiv flag and still counts as active, while site 42 ('false') and site 43
    // (null) are never listed because they are not selected.
    QTest::addRow("active by default, no flag counts as active")
        << QVariantMap{} << QStringList{"!ON0!", "!ON9!", "!ON10!", "!ON999999!"};
    QTest::addRow("active") << QVariantMap{{"mode", 1}} << QStringList{"!ON0!", "!ON9!", "!ON10!", "!ON999999!"};
    QTest::addRow("inactive") << QVariantMap{{"mode", "2"}} << QStringList{"!ON100!"};
    // Modes 0 and 3 add the inactive site 100 in its place by number, between 10 and 999999.
    QTest::addRow("all, mode 0") << QVariantMap{{"mode", 0}}
                                 << QStringList{"!ON0!", "!ON9!", "!ON10!", "!ON100!", "!ON999999!"};
    QTest::addRow("all, mode 3") << QVariantMap{{"mode", 3}}
                                 << QStringList{"!ON0!", "!ON9!", "!ON10!", "!ON100!", "!ON999999!"};
}

void TestSiteList::sitesOfTheFilterMode()
{
    QFETCH(QVariantMap, arguments);
    QFETCH(QStringList, barcodes);
    // The numbers 0 and 999999 are the ends of the allowed range, and the keys are not in number
    // order.
    test::ListsStore::exec({"insert into Objekte (O_ID, O_Nr, O_Match, O_Selected, O_Aktiv) values "
                            "(1, 100, 'Alt', 'true', 'false'), (2, 9, 'Neun', 'true', null), "
                            "(3, 10, 'Zehn', 'true', 'true'), (4, 999999, 'Groß', 'true', 'true'), "
                            "(5, 0, 'Null', 'true', 'true'), (6, 42, 'Nicht gewählt', 'false', 'true'), "
                            "(7, 43, 'Wahl leer', null, 'true')"});
    auto report = lists::createSiteList(m_store->request(arguments));
    QVERIFY2(report.ok(), qPrintable(report.errorText()));
    const QStringList items = test::printedItems(*report.value());
    QCOMPARE(test::textsOf(items, "QRDBTextBarcode"), barcodes);
    // Each listed site also prints its number, so the two columns have the same length.
    QCOMPARE(test::textsOf(items, "QRDBTextNr").size(), barcodes.size());
}

void TestSiteList::noSiteMarkedPrintsHeadingsOnly()
{
    m_store->addSites(5);
    test::ListsStore::exec({"update Objekte set O_Selected='false'"});
    auto report = lists::createSiteList(m_store->request());
    QVERIFY(report.ok());
    QStringList names;
    // Each printed item starts with its element name before the first tab.
    for (const QString &item : test::printedItems(*report.value()))
        names << item.section(u'\t', 0, 0);
    // The page footer is placed with the page, before the rows; the order of bands is not the point.
    names.sort();
    // Bands and fixed labels only, with no QRDBText row element.
    QStringList expected{"PageHeaderBand1",   "QRDBRichTextKopf",  "TitleBand1",     "QRLabelTitel", "QRLabelDatum",
                         "QRLabelDruckdatum", "ColumnHeaderBand1", "QRLabelNr",      "QRLabelMatch", "QRLabelStrasse",
                         "QRLabelPlz",        "QRLabelOrt",        "QRLabelBarcode", "SummaryBand1", "QRLabelEnde",
                         "PageFooterBand1",   "QRLabelSeite",      "QRSysDataSeite"};
    expected.sort();
    QCOMPARE(names, expected);
}

// The index argument names one of the editor's indexes on Objekte, and its name may be written in
// any case, as "o_iort" shows.
void TestSiteList::ordersByTheEditorsIndex()
{
    test::ListsStore::exec({"insert into Objekte (O_ID, O_Nr, O_Match, O_Ort, O_Selected) values "
                            "(1, 1, 'zeta', 'Aachen', 'true'), (2, 2, 'Alpha', 'Celle', 'true'), "
                            "(3, 3, 'beta', 'Bonn', 'true')"});
    // Key order would be zeta, Alpha, beta, so Alpha, beta, zeta proves the order comes from
    // O_IMatch.
    auto byMatch = lists::createSiteList(m_store->request({{"index", "O_IMatch"}}));
    QVERIFY(byMatch.ok());
    QCOMPARE(test::textsOf(test::printedItems(*byMatch.value()), "QRDBTextMatch"),
             (QStringList{"Alpha", "beta", "zeta"}));
    // By place the keys come 1, 3, 2, which neither key nor match order gives.
    auto byPlace = lists::createSiteList(m_store->request({{"index", "o_iort"}}));
    QVERIFY(byPlace.ok());
    QCOMPARE(test::textsOf(test::printedItems(*byPlace.value()), "QRDBTextOrt"),
             (QStringList{"Aachen", "Bonn", "Celle"}));
}

void TestSiteList::furnitureAndColumns()
{
    // The site name mixes an ampersand, double quotes and an SQL-escaped apostrophe, and the
    // postcode holds a space; the company's list header is set for the header field.
    test::ListsStore::exec(
        {"insert into Objekte (O_ID, O_Nr, O_Match, O_Strasse, O_Plz, O_Ort, O_Selected) values (1, 4711, "
         "'Müller & \"Söhne\" O''Neill', 'Lange Straße 1234567890123456789012345678901234567890123456789012345', "
         "'80 331', 'München', 'true')",
         "update Firmen set F_REListenKopf='Reinigung Blitzblank GmbH'"});
    auto report = lists::createSiteList(m_store->request());
    QVERIFY(report.ok());
    // The fixed time has to be set before the items are printed, or the print date would depend on
    // the clock.
    report.value()->setNow(QDateTime(QDate(2026, 12, 13), QTime(7, 5)));
    const QStringList items = test::printedItems(*report.value());
    QCOMPARE(report.value()->name(), QStringLiteral("TQRObjList01"));
    QCOMPARE(report.value()->title(), QStringLiteral("Druck Objektliste"));
    QCOMPARE(test::textsOf(items, "QRDBRichTextKopf"), QStringList{"Reinigung Blitzblank GmbH"});
    QCOMPARE(test::textsOf(items, "QRLabelTitel"), QStringList{"Objekte"});
    // The print date is day.month.year with hours and minutes, each padded with zeros, followed by
    // "Uhr".
    QCOMPARE(test::textsOf(items, "QRLabelDruckdatum"), QStringList{"13.12.2026 07:05 Uhr"});
    QCOMPARE(test::textsOf(items, "QRLabelStrasse"), QStringList{"Straße"});
    // Special characters in the name print unchanged, and '' in the SQL literal becomes a single
    // apostrophe.
    QCOMPARE(test::textsOf(items, "QRDBTextMatch"), QStringList{"Müller & \"Söhne\" O'Neill"});
    QCOMPARE(test::textsOf(items, "QRDBTextPlz"), QStringList{"80 331"});
    QCOMPARE(test::textsOf(items, "QRDBTextBarcode"), QStringList{"!ON4711!"});
    QCOMPARE(test::textsOf(items, "QRLabelEnde"), QStringList{"Ende der Liste"});
    QCOMPARE(test::textsOf(items, "QRSysDataSeite"), QStringList{"1"});
    // Without a logo the logo element stays off; the placeholders wait for the designer.
    QVERIFY(!report.value()->find("QRImageLogo")->enabled);
    // Each placeholder must exist as an element and stay disabled.
    for (const char *name : {"QRDBTextName1", "QRDBTextWebsite", "QRLabelReserve1", "QRDBRichTextFuss"}) {
        QVERIFY2(report.value()->find(name), name);
        QVERIFY2(!report.value()->find(name)->enabled, name);
    }
}

void TestSiteList::badArgumentsAreRefused_data()
{
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QString>("message");
    // Out-of-range numbers and text that is no number get the same range message, quoting the
    // value as given.
    QTest::addRow("mode 4") << QVariantMap{{"mode", 4}} << "Ungültiger Wert \"4\" für mode: erlaubt sind 0 bis 3.";
    QTest::addRow("mode as text") << QVariantMap{{"mode", "aktiv"}}
                                  << "Ungültiger Wert \"aktiv\" für mode: erlaubt sind 0 bis 3.";
    // Only index names of Objekte are accepted; an index of another table and a whole statement
    // are refused, with the complete text quoted.
    QTest::addRow("index of another table")
        << QVariantMap{{"index", "I_TNr"}} << "Die Objekte haben keinen Index \"I_TNr\".";
    QTest::addRow("statement as index") << QVariantMap{{"index", "O_Nr; drop table Objekte"}}
                                        << "Die Objekte haben keinen Index \"O_Nr; drop table Objekte\".";
}

void TestSiteList::badArgumentsAreRefused()
{
    QFETCH(QVariantMap, arguments);
    auto report = lists::createSiteList(m_store->request(arguments));
    QVERIFY(!report.ok());
    QTEST(report.errorText(), "message");
}

void TestSiteList::barcodesScanAsTheirSites()
{
    // Sixty sites in mode 0 give a longer list for the reader.
    m_store->addSites(60);
    auto report = lists::createSiteList(m_store->request({{"mode", 0}}));
    QVERIFY(report.ok());
    report::ReportLayout layout(*report.value());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Objektliste.pdf");
    QVERIFY(report::writePdf(layout, pdf).ok());
    const std::optional<QStringList> decoded = test::decodedBarcodes(pdf, dir.path());
    // Without a barcode reader the test is skipped.
    if (!decoded)
        QSKIP(test::kNoBarcodeReader);
    QStringList expected;
    // The reader reports each code with its symbology, so every expected code is prefixed the same
    // way and sorted.
    for (const QString &code : test::ListsStore::expectedCodes("ON", 60, 61))
        expected << "CODE-39:" + code;
    expected.sort();
    QCOMPARE(*decoded, expected);
}

QTEST_MAIN(TestSiteList)
#include "TestSiteList.moc"
