/*
 * Tests SharedLookup, which builds an ordered and possibly filtered select statement from a table,
 * an index name and an optional filter. init fills Personal, Taetig and Objekte with rows whose
 * keys and numbers sort in different orders. Each ordersAndFilters row builds a lookup and
 * compares the returned numbers in order. The helper numbers() runs any statement through
 * translateSql with positional bind values. The remaining slots pin the settings of the three
 * shared lookups and show that a bound extra condition narrows the filter.
 */
#include "db/SharedLookup.h"
#include "db/SqlHelpers.h"
#include "db/SqlTranslator.h"
#include "support/TempDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace tekvora::db;

class TestSharedLookup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ordersAndFilters_data();
    void ordersAndFilters();
    void sharedOnesAreThoseOfTheProgram();
    void boundConditionNarrowsTheFilter();

private:
    static QStringList numbers(const QString &sql, const QString &field, const QVariantList &values = {});
    std::unique_ptr<tekvora::test::TempDatabase> m_store;
};

void TestSharedLookup::init()
{
    m_store = std::make_unique<tekvora::test::TempDatabase>();
    // Keys and numbers run against each other, so the order shows which one was used.
    QVERIFY(execute("insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv) values (1, 30, 'Zander', 'true'), "
                    "(2, 10, 'Abel', 'false'), (3, 20, 'meier', 'true'), (4, 5, 'Müller', null)",
                    m_store->database())
                .ok());
    QVERIFY(execute("insert into Taetig (T_ID, T_Nr, T_Match, T_Druckabschnitt) values (1, 305, 'Fenster', 1), "
                    "(2, 12, 'Boden', 0), (3, 7, 'Treppe', 2)",
                    m_store->database())
                .ok());
    QVERIFY(execute("insert into Objekte (O_ID, O_Nr, O_Match) values (1, 100, 'Rathaus'), (2, 9, 'Bahnhof'), "
                    "(3, 10, 'Schule')",
                    m_store->database())
                .ok());
}

void TestSharedLookup::cleanup()
{
    m_store.reset();
}

// Prepares the translated statement on the default connection and binds the values in order to the
// ? placeholders. If the query fails, it only logs a warning and returns an empty list, so the
// caller's comparison is what fails. Each row yields one string from the named field, in result
// order.
QStringList TestSharedLookup::numbers(const QString &sql, const QString &field, const QVariantList &values)
{
    QSqlQuery query(database());
    query.prepare(translateSql(sql));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    QStringList result;
    while (query.next())
        result << query.value(field).toString();
    return result;
}

void TestSharedLookup::ordersAndFilters_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");

    const auto add = [](const char *name, const SharedLookup &lookup, const char *field, const QStringList &expected) {
        QTest::addRow("%s", name) << lookup.table() << lookup.indexName() << lookup.filter() << field << expected;
    };
    // sharedStaff keeps only rows with P_Aktiv='true' and orders them by P_ID. That gives key 1
    // (P_Nr 30) and key 3 (P_Nr 20). Abel ('false') and Müller (null) both drop out.
    add("shared staff: active ones by key", sharedStaff(), "P_Nr", {"30", "20"});
    add("shared activities: by number", sharedActivities(), "T_Nr", {"7", "12", "305"});
    add("shared sites: by number", sharedSites(), "O_Nr", {"9", "10", "100"});
    // The ".DB" ending on the table name is accepted. The result follows P_Nr, giving 5, 10, 20,
    // 30, unlike the key order, which would give 30, 10, 20, 5.
    add("staff by number", SharedLookup("Personal.DB", "P_INr"), "P_Nr", {"5", "10", "20", "30"});
    // The result 10, 20, 5, 30 follows the P_Name1 values Abel, meier, Müller, Zander. That order
    // holds only when case is ignored, because a case-sensitive sort would put lower-case meier
    // last.
    add("staff by name without case", SharedLookup("Personal", "I_PNameVorname"), "P_Nr", {"10", "20", "5", "30"});
    // The filter drops Boden (T_Druckabschnitt 0). The remaining Treppe and Fenster come back by
    // number, giving 7 then 305.
    add("activities marked", SharedLookup("Taetig", "I_TNr", "T_Druckabschnitt<>0"), "T_Nr", {"7", "305"});
}

void TestSharedLookup::ordersAndFilters()
{
    QFETCH(QString, table);
    QFETCH(QString, indexName);
    QFETCH(QString, filter);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);

    const SharedLookup lookup(table, indexName, filter);
    QCOMPARE(numbers(lookup.selectStatement(QStringLiteral("*")), field), expected);
}

void TestSharedLookup::sharedOnesAreThoseOfTheProgram()
{
    QCOMPARE(sharedStaff().filter(), QStringLiteral("P_Aktiv='true'"));
    QCOMPARE(sharedStaff().orderFields(), QStringList{"P_ID"});
    QCOMPARE(sharedActivities().indexName(), QStringLiteral("I_TNr"));
    QVERIFY(sharedActivities().filter().isEmpty());
    QCOMPARE(SharedLookup("Personal", "P_IMatch").orderFields(), QStringList{"P_Match COLLATE NOCASE"});
}

void TestSharedLookup::boundConditionNarrowsTheFilter()
{
    // The extra condition, with its ? placeholder, is combined with sharedStaff's P_Aktiv filter,
    // and only P_Nr is selected.
    const QString sql = sharedStaff().selectStatement(QStringLiteral("P_Nr"), QStringLiteral("P_Name1 <> ?"));
    // The value with quotes and OR in it is bound as plain text. No row has that exact name, so
    // both active rows (30, 20) stay. Binding "Zander" removes key 1 and leaves only 20.
    QCOMPARE(numbers(sql, QStringLiteral("P_Nr"), {QStringLiteral("Zander' OR 'x'='x")}), (QStringList{"30", "20"}));
    QCOMPARE(numbers(sql, QStringLiteral("P_Nr"), {QStringLiteral("Zander")}), QStringList{"20"});
}

QTEST_GUILESS_MAIN(TestSharedLookup)
#include "TestSharedLookup.moc"
