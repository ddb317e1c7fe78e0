/*
 * Checks lists::collectLabels, which fills a temporary label table from the selected sites, the
 * activities of one site, the active staff or the marked activities. Each test gets a fresh
 * TempDatabase filled by init, so the updates and deletes in nothingToPrint never reach another
 * test. The labels helper reads a finished table back as pipe-joined rows in sheet order, and the
 * tests compare those rows or only their barcodes. The tests also check the failure messages for
 * empty selections and that the names Tmppr000, Tmppr001 are handed out while a table lives and
 * are free again once it is destroyed.
 */
#include "db/Schema.h"
#include "db/SqlHelpers.h"
#include "lists/LabelSets.h"
#include "support/TempDatabase.h"

#include <QTest>

using namespace tekvora;
using lists::LabelRequest;
using lists::LabelSet;

// Registers LabelSet with the meta-type system, which QTest::addColumn and QFETCH need before they
// can carry it as a data column.
Q_DECLARE_METATYPE(LabelSet)

class TestLabelSets : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each case starts from the same rows.
    void init();
    void cleanup();
    void collectsTheRecordsOfEachCaller_data();
    void collectsTheRecordsOfEachCaller();
    void rowsAsTheSheetReadsThem();
    void nothingToPrint_data();
    void nothingToPrint();
    void eachPrintGetsAFreshTableThatGoesAfterwards();

private:
    static QStringList labels(const lists::LabelTable &table);
    std::unique_ptr<test::TempDatabase> m_store;
};

void TestLabelSets::init()
{
    // Destroys the previous store before the next one is built, so two temporary databases never
    // exist at once.
    m_store.reset();
    m_store = std::make_unique<test::TempDatabase>();
    // Each row of the fixture covers a case: site 9 has no O_Aktiv but is still counted active,
    // site 42 is deselected, site 77 is inactive and site 55 has no O_Selected; activity 404 has
    // no Taetig row, and the OTaetNeu row with number 99 is tied to site 100 only through TS_ObjID
    // 1.
    const QStringList inserts{
        // 100 is entered first, so the order of the labels shows the number's order.
        "insert into Objekte (O_ID, O_Nr, O_Match, O_Selected, O_Aktiv) values (1, 100, 'Rathaus', 'true', 'true'), "
        "(2, 9, 'Bahnhof \"Süd\"', 'true', null), (3, 10, 'O''Brien', 'true', 'true'), "
        "(4, 42, 'Abgewählt', 'false', 'true'), (5, 77, 'Stillgelegt', 'true', 'false'), (6, 55, 'Ohne', null, 'true')",
        "insert into Personal (P_ID, P_Nr, P_Match, P_Aktiv) values (1, 12, 'Müller', 'true'), "
        "(2, 3, 'Alt', 'false'), (3, 7, 'Zander', 'true')",
        "insert into Taetig (T_ID, T_Nr, T_Match, T_Druckabschnitt) values (1, 305, 'Fenster', 1), "
        "(2, 12, 'Boden', 0), (3, 7, 'Treppe', 2), (4, 8, 'Ohne Wahl', null)",
        // The site 100 once had the number 99: rows still carrying the old number belong to it by key.
        "insert into OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit, TS_Abschnitt) values "
        "(1, 1, 100, 305, 1), (2, 1, 99, 7, 1), (3, 2, 9, 12, 1), (4, 1, 100, 404, 2)",
    };
    // Each statement must succeed, otherwise the test stops in init and reports the database's
    // error text.
    for (const QString &sql : inserts)
        QVERIFY2(db::execute(sql, m_store->database()).ok(),
                 qPrintable(db::execute(sql, m_store->database()).errorText()));
}

void TestLabelSets::cleanup()
{
    m_store.reset();
}

// Returns one string per table row, in the form "L_ID|L_Selected|L_Field1|L_Field2|L_Field3".
// L_Field1 holds the number right-aligned to ten characters, so text order equals number order: "
// 9" sorts before "        10" because of its extra leading space.
QStringList TestLabelSets::labels(const lists::LabelTable &table)
{
    // The label sheet's order: the "SORT" index on the right-aligned number.
    tekvora::app::Result<QSqlQuery> opened =
        db::openQuery(QStringLiteral("select L_ID, L_Selected, L_Field1, L_Field2, L_Field3 from %1 "
                                     "order by L_Field1")
                          .arg(table.name()),
                      db::database());
    QStringList result;
    // An empty list instead of a failure, so a table that cannot be read shows up as a mismatch in
    // the comparing test.
    if (!opened)
        return result;
    QSqlQuery &query = opened.value();
    while (query.next())
        result << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString(), query.value(4).toString());
    return result;
}

// Each row names a set, its mode (1 active, 2 inactive, 0 and 3 all, as the rows below show), a
// site number that only matters for SiteActivities, and the barcodes expected in sheet order.
void TestLabelSets::collectsTheRecordsOfEachCaller_data()
{
    QTest::addColumn<LabelSet>("set");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("site");
    QTest::addColumn<QStringList>("expected");

    // Sites 42 and 55 are missing because their O_Selected is 'false' or null, while site 9 with a
    // null O_Aktiv is included.
    QTest::addRow("active sites, empty flag counts as active")
        << LabelSet::Sites << 1 << 0 << QStringList{"!ON9!", "!ON10!", "!ON100!"};
    QTest::addRow("inactive sites") << LabelSet::Sites << 2 << 0 << QStringList{"!ON77!"};
    // Modes 0 and 3 give the same four selected sites, active and inactive alike.
    QTest::addRow("all sites, mode 0") << LabelSet::Sites << 0 << 0
                                       << QStringList{"!ON9!", "!ON10!", "!ON77!", "!ON100!"};
    QTest::addRow("all sites, mode 3") << LabelSet::Sites << 3 << 0
                                       << QStringList{"!ON9!", "!ON10!", "!ON77!", "!ON100!"};
    // Barcode 7 comes from the row that still carries 99 but has TS_ObjID 1, and 404 comes from a
    // row whose activity is missing in Taetig.
    QTest::addRow("activities of site 100, by key")
        << LabelSet::SiteActivities << 1 << 100 << QStringList{"!TN7!", "!TN305!", "!TN404!"};
    QTest::addRow("activities of site 9") << LabelSet::SiteActivities << 1 << 9 << QStringList{"!TN12!"};
    // Employee 3 (number 3) is left out as inactive, and the labels run 7 before 12 by number, not
    // by key.
    QTest::addRow("active staff") << LabelSet::Staff << 1 << 0 << QStringList{"!MA7!", "!MA12!"};
    // T_Druckabschnitt 1 and 2 both mark an activity, while 0 and null do not, so 12 and 8 are
    // missing.
    QTest::addRow("marked activities, 2 counts") << LabelSet::Activities << 1 << 0 << QStringList{"!TN7!", "!TN305!"};
}

void TestLabelSets::collectsTheRecordsOfEachCaller()
{
    QFETCH(LabelSet, set);
    QFETCH(int, mode);
    QFETCH(int, site);
    QFETCH(QStringList, expected);

    // The braces build a LabelRequest from set, mode and site in that order.
    auto table = lists::collectLabels(db::database(), {set, mode, site});
    QVERIFY2(table.ok(), qPrintable(table.errorText()));
    QVERIFY(table.value());
    QStringList barcodes;
    // section(u'|', 4) keeps the fifth field, L_Field3, which is the barcode.
    for (const QString &label : labels(*table.value()))
        barcodes << label.section(u'|', 4);
    QCOMPARE(barcodes, expected);
    // The table's own count must agree with the rows read back, so it cannot report rows the sheet
    // would not print.
    QCOMPARE(table.value()->count(), expected.size());
}

// Compares whole rows: L_ID counts 1, 2, 3 in number order, L_Selected starts as 1, and the quote
// in Bahnhof "Süd" and the doubled apostrophe of the SQL literal 'O''Brien' come out as plain
// text.
void TestLabelSets::rowsAsTheSheetReadsThem()
{
    auto sites = lists::collectLabels(db::database(), {LabelSet::Sites, 1, 0});
    QVERIFY(sites.ok());
    QCOMPARE(labels(*sites.value()), (QStringList{
                                         "1|1|         9|Bahnhof \"Süd\"|!ON9!",
                                         "2|1|        10|O'Brien|!ON10!",
                                         "3|1|       100|Rathaus|!ON100!",
                                     }));
    auto activities = lists::collectLabels(db::database(), {LabelSet::SiteActivities, 1, 100});
    QVERIFY(activities.ok());
    // An activity number without activity prints with an empty name.
    QCOMPARE(labels(*activities.value()), (QStringList{
                                              "1|1|         7|Treppe|!TN7!",
                                              "2|1|       305|Fenster|!TN305!",
                                              "3|1|       404||!TN404!",
                                          }));
}

// Each row gives a statement that removes every candidate of its set and the message collectLabels
// must then return; only the staff set has a message of its own.
void TestLabelSets::nothingToPrint_data()
{
    QTest::addColumn<LabelSet>("set");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("message");
    QTest::addRow("no site selected") << LabelSet::Sites << "update Objekte set O_Selected='false'"
                                      << "Keine Datensätze gewählt";
    QTest::addRow("site without activities") << LabelSet::SiteActivities << "delete from OTaetNeu"
                                             << "Keine Datensätze gewählt";
    QTest::addRow("no activity marked") << LabelSet::Activities << "update Taetig set T_Druckabschnitt=0"
                                        << "Keine Datensätze gewählt";
    QTest::addRow("no active employee") << LabelSet::Staff << "update Personal set P_Aktiv='false'"
                                        << "Es gibt keine aktiven Mitarbeiter.";
}

void TestLabelSets::nothingToPrint()
{
    QFETCH(LabelSet, set);
    QFETCH(QString, clear);
    QFETCH(QString, message);
    // The clearing statement runs on the store's database before the collection, so the same init
    // rows serve every case.
    QVERIFY(db::execute(clear, m_store->database()).ok());
    auto table = lists::collectLabels(db::database(), {set, 1, 100});
    QVERIFY(!table.ok());
    QCOMPARE(table.errorText(), message);
    // The table made for the attempt is gone again.
    QVERIFY(!db::tableExists(QStringLiteral("Tmppr000"), db::database()));
}

// Table names are numbered from Tmppr000 upwards, and a name is taken only while its table object
// lives.
void TestLabelSets::eachPrintGetsAFreshTableThatGoesAfterwards()
{
    QString firstName;
    {
        auto first = lists::collectLabels(db::database(), {LabelSet::Staff, 1, 0});
        QVERIFY(first.ok());
        firstName = first.value()->name();
        // With no other label table alive, the first one gets the lowest name.
        QCOMPARE(firstName, QStringLiteral("Tmppr000"));
        // While the first table is still printing, the next one gets the next name.
        auto second = lists::collectLabels(db::database(), {LabelSet::Activities, 1, 0});
        QVERIFY(second.ok());
        QCOMPARE(second.value()->name(), QStringLiteral("Tmppr001"));
        // Only activities 7 and 305 are marked, hence two rows.
        QCOMPARE(labels(*second.value()).size(), 2);
    }
    // Both table objects went out of scope at the end of the block, and with them their tables.
    QVERIFY(!db::tableExists(firstName, db::database()));
    QVERIFY(!db::tableExists(QStringLiteral("Tmppr001"), db::database()));
    // Mode 2 collects only the inactive site 77, and the freed name Tmppr000 is used again.
    auto again = lists::collectLabels(db::database(), {LabelSet::Sites, 2, 0});
    QVERIFY(again.ok());
    QCOMPARE(again.value()->name(), firstName);
    QCOMPARE(labels(*again.value()), QStringList{"1|1|        77|Stillgelegt|!ON77!"});
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestLabelSets)
#include "TestLabelSets.moc"
