/*
 * Checks the number helpers against a TempDatabase. The next free site, staff and activity numbers
 * start at the minimums in Firmen and fill the lowest gap. nextKey gives the highest key plus one.
 * The lookups map a number to a name, match text or key. Each data row goes into Objekte, Personal
 * and Taetig alike, so all three next-free functions must agree.
 */
#include "db/Numbers.h"
#include "db/SqlHelpers.h"
#include "db/TableCreation.h"
#include "support/TempDatabase.h"

#include <QTest>

using namespace tekvora::db;

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void nextFreeNumberFromTheCompanyMinimum_data();
    void nextFreeNumberFromTheCompanyMinimum();
    void withoutCompanyRecordFromOne();
    void nextKeyIsHighestPlusOne();
    void lookUpsByNumber();
};

void TestNumbers::nextFreeNumberFromTheCompanyMinimum_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("expected");
    // The answer is the lowest number at or above the minimum that is not yet used. For minimum 5
    // with 1, 2, 5, 6 and 9, it ignores 1 and 2, finds 5 and 6 taken, and returns 7.
    QTest::addRow("gap") << 1000 << QList<int>{1000, 1001, 1003} << 1002;
    QTest::addRow("minimum free") << 1000 << QList<int>{1001, 1002} << 1000;
    QTest::addRow("no gap") << 1000 << QList<int>{1000, 1001, 1002} << 1003;
    QTest::addRow("lower numbers ignored") << 5 << QList<int>{1, 2, 5, 6, 9} << 7;
    QTest::addRow("empty") << 1 << QList<int>{} << 1;
    // A minimum of zero is taken as given: 0 and 1 are used, so 2 follows.
    QTest::addRow("zero minimum") << 0 << QList<int>{0, 1} << 2;
    QList<int> longRun;
    for (int number = 1; number <= 300; ++number)
        if (number != 137)
            longRun << number;
    QTest::addRow("one gap in a long run") << 1 << longRun << 137;
    QTest::addRow("two gaps, the lower wins") << 1 << QList<int>{1, 2, 4, 5, 7} << 3;
    // Numbers far above the minimum do not matter while the minimum itself is free.
    QTest::addRow("only numbers above the minimum") << 10 << QList<int>{11, 12, 500000} << 10;
    QTest::addRow("negative numbers ignored") << 1 << QList<int>{-3, -2, 1, 2} << 3;
}

void TestNumbers::nextFreeNumberFromTheCompanyMinimum()
{
    QFETCH(int, minimum);
    QFETCH(QList<int>, numbers);
    QFETCH(int, expected);
    tekvora::test::TempDatabase store;
    // All three minimums get the same value, so one expected number serves every table.
    QVERIFY(execute(QString("update Firmen set F_MinNrObjekt=%1, F_MinNrPersonal=%1, F_MinNrTaetig=%1").arg(minimum),
                    store.database())
                .ok());
    int id = 0;
    // Keys count 1, 2, 3 and so on, so they never collide even when the tested numbers repeat or
    // are negative.
    for (int number : numbers) {
        ++id;
        QVERIFY(
            execute(QString("insert into Objekte (O_ID, O_Nr) values (%1, %2)").arg(id).arg(number), store.database())
                .ok());
        QVERIFY(
            execute(QString("insert into Personal (P_ID, P_Nr) values (%1, %2)").arg(id).arg(number), store.database())
                .ok());
        QVERIFY(
            execute(QString("insert into Taetig (T_ID, T_Nr) values (%1, %2)").arg(id).arg(number), store.database())
                .ok());
    }
    QCOMPARE(nextFreeSiteNumber(store.database()), expected);
    QCOMPARE(nextFreeStaffNumber(store.database()), expected);
    QCOMPARE(nextFreeActivityNumber(store.database()), expected);
}

void TestNumbers::withoutCompanyRecordFromOne()
{
    tekvora::test::TempDatabase store;
    QVERIFY(execute("delete from Firmen", store.database()).ok());
    // Activity numbers need not be unique: a number used twice still leaves no gap.
    QVERIFY(execute("insert into Taetig (T_ID, T_Nr) values (1, 1), (2, 2), (3, 2), (4, 4)", store.database()).ok());
    // With no Firmen row the search starts at 1. Since 1 and 2 are used, the result is 3, and the
    // repeated 2 does not count as a gap.
    QCOMPARE(nextFreeActivityNumber(store.database()), 3);
    // nextFreeValue with an explicit start of 2 also gives 3.
    QCOMPARE(nextFreeValue("Taetig.DB", "T_Nr", 2, store.database()), 3);
}

void TestNumbers::nextKeyIsHighestPlusOne()
{
    tekvora::test::TempDatabase store;
    QVERIFY(createFtpDefTable(store.database()).ok());
    // An empty table gives key 1. After 1, 7 and 2 the highest is 7, so the result is 8 whatever
    // the insert order.
    QCOMPARE(nextKey("FtpDef.DB", "Ftp_ID", store.database()), 1);
    QVERIFY(execute("insert into FtpDef (Ftp_ID) values (1), (7), (2)", store.database()).ok());
    QCOMPARE(nextKey("FtpDef.DB", "Ftp_ID", store.database()), 8);
    // Without a primary key the last record is the last one entered.
    QVERIFY(execute("insert into Banken (BankName) values ('A'), ('B')", store.database()).ok());
    // The last row entered has no BankBLZ, and the result is 1.
    QCOMPARE(nextKey("Banken", "BankBLZ", store.database()), 1);
}

void TestNumbers::lookUpsByNumber()
{
    tekvora::test::TempDatabase store;
    QVERIFY(execute("insert into Personal (P_ID, P_Nr, P_Name1, P_Match, P_Aktiv) values "
                    "(5, 12, 'Meier', 'MEI', 'false'), (6, -3, 'Schmidt', 'SCH', 'true'), (7, 13, null, null, 'true')",
                    store.database())
                .ok());
    QVERIFY(execute("insert into Taetig (T_ID, T_Nr, T_Match) values (8, 305, 'Fenster')", store.database()).ok());
    QVERIFY(execute("insert into Objekte (O_ID, O_Nr, O_Match) values (9, 4711, 'Rathaus')", store.database()).ok());
    QCOMPARE(staffNameByNumber(12, store.database()), QStringLiteral("Meier")); // inactive staff are found too
    QCOMPARE(staffMatchByNumber(12, store.database()), QStringLiteral("MEI"));
    QCOMPARE(staffKeyByNumber(12, store.database()), 5);
    // Negative numbers are looked up like any other.
    QCOMPARE(staffKeyByNumber(-3, store.database()), 6);
    // A null name and a missing number both give an empty string, and a missing number gives key
    // 0.
    QCOMPARE(staffNameByNumber(13, store.database()), QString());
    QCOMPARE(staffNameByNumber(99, store.database()), QString());
    QCOMPARE(staffKeyByNumber(99, store.database()), 0);
    QCOMPARE(activityNameByNumber(305, store.database()), QStringLiteral("Fenster"));
    QCOMPARE(activityKeyByNumber(305, store.database()), 8);
    QCOMPARE(activityKeyByNumber(306, store.database()), 0);
    QCOMPARE(siteNameByNumber(4711, store.database()), QStringLiteral("Rathaus"));
    QCOMPARE(siteKeyByNumber(4711, store.database()), 9);
    QCOMPARE(siteNameByNumber(1, store.database()), QString());
    // The kept statements see later changes.
    QVERIFY(execute("update Objekte set O_Match='Neu' where O_Nr=4711", store.database()).ok());
    QCOMPARE(siteNameByNumber(4711, store.database()), QStringLiteral("Neu"));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "TestNumbers.moc"
