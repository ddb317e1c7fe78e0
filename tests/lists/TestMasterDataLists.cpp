/*
 * Checks the staff list, the activity list, the site-activity list and its landscape check list,
 * the list of all site activities, and the company sheet. A ListFactory is a pointer to one of
 * these creators, so a single data-driven test can call any of them with its own arguments and
 * compare the texts of one element. init fills a fresh ListsStore with staff, activities, an
 * interval, two sites and four planned rows, one of which still carries an old site number. The
 * remaining tests cover the site-list title, the check boxes, argument refusal and the company
 * sheet.
 */
#include "ListsFixture.h"
#include "lists/TQRFirma01.h"
#include "lists/TQRObjTaetig1.h"
#include "lists/TQRObjTaetigAll.h"
#include "lists/TQRObjTaetigQ.h"
#include "lists/TQRPersList01.h"
#include "lists/TQRTaetigList01.h"

#include <QTest>

using namespace tekvora;

using ListFactory = app::Result<std::unique_ptr<report::Report>> (*)(const report::ReportRequest &);
// Registering the function-pointer type lets it travel as a QTest data column.
Q_DECLARE_METATYPE(ListFactory)

/// The staff, activity, site-activity lists and the company sheet: their rows and titles.
class TestMasterDataLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsOfEachList_data();
    void rowsOfEachList();
    void siteActivityTitle_data();
    void siteActivityTitle();
    void checkListHasItsBoxes();
    void unknownSiteIsRefused();
    void companySheet_data();
    void companySheet();

private:
    std::unique_ptr<test::ListsStore> m_store;
};

void TestMasterDataLists::init()
{
    // The previous store is destroyed before the next is made.
    m_store.reset();
    m_store = std::make_unique<test::ListsStore>();
    // Staff 10 is inactive and staff 5 has no flag, activities 12 and 8 are unmarked, and TS_Modus
    // 99 links three planned rows to the interval text. Row 3 has no interval, and row 2 still
    // carries number 99 while its TS_ObjID points to site 100.
    test::ListsStore::exec({
        "insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv) values (1, 30, 'Zander', 'true'), "
        "(2, 10, 'Abel', 'false'), (3, 20, 'Meier', 'true'), (4, 5, 'Ohne Angabe', null)",
        "insert into Taetig (T_ID, T_Nr, T_Match, T_Druckabschnitt) values (1, 305, 'Fenster', 1), "
        "(2, 12, 'Boden', 0), (3, 7, 'Treppe', 2), (4, 8, 'Keine Wahl', null)",
        "insert into AusfIV (AI_ID, AI_Text, AI_Wochen, A_Sort) values (99, 'wöchentlich', 1, 99)",
        "insert into Objekte (O_ID, O_Nr, O_Match) values (1, 100, 'Rathaus'), (2, 9, 'Bahnhof')",
        // Site 100 was number 99 when its second row was planned; that row still says 99.
        "insert into OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit, TS_Abschnitt, TS_Modus, TS_Wtag) values "
        "(1, 1, 100, 305, '1', 99, 'Mo'), (2, 1, 99, 7, '1', 99, 'Di'), (3, 2, 9, 12, '1', null, 'Mi'), "
        "(4, 1, 100, 7, '2', 99, 'Fr')",
    });
}

void TestMasterDataLists::cleanup()
{
    m_store.reset();
}

void TestMasterDataLists::rowsOfEachList_data()
{
    QTest::addColumn<ListFactory>("factory");
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("texts");

    // Only staff 30 and 20 print, and 30 comes first because of its key 1, not its number. Staff 5
    // without a flag is left out.
    QTest::addRow("staff: active ones in key order, badges") << ListFactory(&lists::createStaffList) << QVariantMap{}
                                                             << "QRDBTextBarcode" << QStringList{"!MA30!", "!MA20!"};
    QTest::addRow("activities: marked ones by number, cards")
        << ListFactory(&lists::createActivityList) << QVariantMap{} << "QRDBTextBarcode"
        << QStringList{"!TN7!", "!TN305!"};
    // Selecting by number takes rows 1 and 4, both with TS_Objekt 100, and not row 2, which
    // carries 99.
    QTest::addRow("one site: rows still carrying its number")
        << ListFactory(&lists::createSiteActivityList) << QVariantMap{{"site", 100}} << "QRDBTextBarcode"
        << QStringList{"!TN305!", "!TN7!"};
    // Both rows of site 100 reach the interval text through TS_Modus 99.
    QTest::addRow("one site: activity names and intervals")
        << ListFactory(&lists::createSiteActivityList) << QVariantMap{{"site", 100}} << "QRDBTextIntervall"
        << QStringList{"wöchentlich", "wöchentlich"};
    QTest::addRow("check list: the same rows") << ListFactory(&lists::createSiteCheckList) << QVariantMap{{"site", 100}}
                                               << "QRDBTextTaetigkeit" << QStringList{"Fenster", "Treppe"};
    // This case needs a site numbered 99, which rowsOfEachList inserts first; the list then holds
    // only row 2 with activity 7.
    QTest::addRow("the old number's row alone")
        << ListFactory(&lists::createSiteActivityList) << QVariantMap{{"site", 99}} << "QRDBTextTaetigkeit"
        << QStringList{"Treppe"};
    // The all-sites list orders its sites by number, 9 before 100.
    QTest::addRow("all sites: sites by number")
        << ListFactory(&lists::createAllSiteActivities) << QVariantMap{} << "QRDBTextObjNr" << QStringList{"9", "100"};
    // Here rows are joined by TS_ObjID, so site 100 shows three rows, including the one carrying
    // 99, after the single row of site 9.
    QTest::addRow("all sites: every row linked by key") << ListFactory(&lists::createAllSiteActivities) << QVariantMap{}
                                                        << "QRDBTextTNr" << QStringList{"12", "7", "305", "7"};
}

void TestMasterDataLists::rowsOfEachList()
{
    QFETCH(ListFactory, factory);
    QFETCH(QVariantMap, arguments);
    QFETCH(QString, element);
    QFETCH(QStringList, texts);
    // Only the case for site 99 adds a site record with that number, so the other cases keep the
    // init data.
    if (arguments.value("site") == 99)
        test::ListsStore::exec({"insert into Objekte (O_ID, O_Nr, O_Match) values (3, 99, 'Neu vergeben')"});
    auto report = factory(m_store->request(arguments));
    QVERIFY2(report.ok(), qPrintable(report.errorText()));
    const QStringList items = test::printedItems(*report.value());
    QCOMPARE(test::textsOf(items, element), texts);
    // Every list ends with exactly one closing label.
    QCOMPARE(test::textsOf(items, "QRLabelEnde"), QStringList{"Ende der Liste"});
}

// Both site-activity creators are expected to share the title, the site barcode and the report
// title.
void TestMasterDataLists::siteActivityTitle_data()
{
    QTest::addColumn<ListFactory>("factory");
    QTest::addRow("portrait") << ListFactory(&lists::createSiteActivityList);
    QTest::addRow("landscape") << ListFactory(&lists::createSiteCheckList);
}

void TestMasterDataLists::siteActivityTitle()
{
    QFETCH(ListFactory, factory);
    // The site number is passed as text, which must be accepted like a number.
    auto report = factory(m_store->request({{"site", "9"}}));
    QVERIFY(report.ok());
    const QStringList items = test::printedItems(*report.value());
    // The title joins the site number and its O_Match with two dashes.
    QCOMPARE(test::textsOf(items, "QRLabelTitel"), QStringList{"Tätigkeiten-Liste zu Objekt-Nr. 9--Bahnhof"});
    QCOMPARE(test::textsOf(items, "QRLabelObjBarcode"), QStringList{"!ON9!"});
    QCOMPARE(report.value()->title(), QStringLiteral("Druck Objekt-Tätigkeiten"));
    // A row without interval prints an empty interval.
    QCOMPARE(test::textsOf(items, "QRDBTextIntervall"), QStringList{""});
}

void TestMasterDataLists::checkListHasItsBoxes()
{
    // Site 100 has two rows, so each of the 28 boxes prints twice.
    auto report = lists::createSiteCheckList(m_store->request({{"site", 100}}));
    QVERIFY(report.ok());
    QVERIFY(report.value()->page().landscape);
    const QStringList items = test::printedItems(*report.value());
    QCOMPARE(test::textsOf(items, "QRLabelErledigt"), QStringList{"Erledigt am"});
    for (int box = 1; box <= 28; ++box)
        QCOMPARE(test::textsOf(items, QStringLiteral("QRLabelErledigt%1").arg(box)).size(), 2);
    // The boxes stop at 28, and the last one draws its bottom frame line.
    QVERIFY(!report.value()->find("QRLabelErledigt29"));
    QVERIFY(report.value()->find("QRLabelErledigt28")->frame.drawBottom);
}

void TestMasterDataLists::unknownSiteIsRefused()
{
    // A number in range but without a site is refused by name, whereas -1 fails the range check 0
    // to 999999 before any lookup.
    auto report = lists::createSiteActivityList(m_store->request({{"site", 4711}}));
    QVERIFY(!report.ok());
    QCOMPARE(report.errorText(), QStringLiteral("Es gibt kein Objekt mit der Nummer 4711."));
    auto negative = lists::createSiteCheckList(m_store->request({{"site", -1}}));
    QVERIFY(!negative.ok());
    QCOMPARE(negative.errorText(), QStringLiteral("Ungültiger Wert \"-1\" für site: erlaubt sind 0 bis 999999."));
}

void TestMasterDataLists::companySheet_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("place");
    // With the company record deleted, the title keeps its prefix and trailing space, and the
    // place is empty.
    QTest::addRow("a company") << "update Firmen set F_NameIntern='Blitzblank', F_Plz='80331', F_Ort='München'"
                               << "Firmendaten Blitzblank"
                               << "München";
    QTest::addRow("an empty company record") << "delete from Firmen"
                                             << "Firmendaten "
                                             << "";
}

void TestMasterDataLists::companySheet()
{
    QFETCH(QString, update);
    // The update or delete runs on the store's company data before the sheet is built.
    test::ListsStore::exec({update});
    auto report = lists::createCompanySheet(m_store->request());
    QVERIFY(report.ok());
    QCOMPARE(report.value()->name(), QStringLiteral("TQRFirma01"));
    const QStringList items = test::printedItems(*report.value());
    // value(0) yields an empty string when no such item printed, so a missing element compares
    // like an empty one.
    QTEST(test::textsOf(items, "QRLabelTitel").value(0), "title");
    QTEST(test::textsOf(items, "QRDBTextOrt").value(0), "place");
    QCOMPARE(test::textsOf(items, "QRLabelMinTaetig"), QStringList{"Tätigkeiten"});
    QCOMPARE(test::textsOf(items, "QRLabelKopfzeile"), QStringList{"Kopfzeile für Listenausdrucke"});
}

QTEST_MAIN(TestMasterDataLists)
#include "TestMasterDataLists.moc"
