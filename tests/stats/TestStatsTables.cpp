/*
 * Tests for emptyStatisticsTables. It empties the statistics tables that exist, keeps rows still
 * within the retention span measured from the fixture origin, and leaves every row in place when
 * any delete fails. Each test starts from one visit row and one person row on 02.12.2026, with
 * MdeTour dropped.
 */
#include "StatsFixture.h"
#include "stats/StatsTables.h"

#include <QSqlQuery>
#include <QTest>

using tekvora::test::StatsFixture;

class TestStatsTables : public QObject
{
    Q_OBJECT

private slots:
    void emptiesEveryTableThereIs();
    void keepsTwoFullCalendarYears_data();
    void keepsTwoFullCalendarYears();
    void aFailureKeepsEveryRow();
};

namespace {

// Dropping MdeTour makes the tests cover a client that lacks one of the tables; the drop's result
// is not checked.
void addRows(StatsFixture &fx)
{
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5);
    fx.addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0);
    QSqlQuery(fx.db()).exec(QStringLiteral("DROP TABLE IF EXISTS MdeTour"));
}

const QDate kLater(2030, 6, 1); // every record of the fixture may go then

// Wraps the call with the fixture database and origin, so tests vary only the day taken as today.
tekvora::app::Result<int> emptyTables(StatsFixture &fx, const QDate &today)
{
    return tekvora::stats::emptyStatisticsTables(fx.db(), StatsFixture::origin(), today);
}

} // namespace

// With one row in each of the two present tables, the result must be 2 and both tables empty.
void TestStatsTables::emptiesEveryTableThereIs()
{
    StatsFixture fx;
    addRows(fx); // MdeTour is missing: the others are emptied all the same
    const tekvora::app::Result<int> emptied = emptyTables(fx, kLater);
    QVERIFY2(emptied.ok(), qPrintable(emptied.errorText()));
    QCOMPARE(emptied.value(), 2);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdeObj")).toInt(), 0);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdePJ")).toInt(), 0);
}

// Boundary days around the end of the kept span: the last day that keeps both rows and the first
// day that deletes them.
void TestStatsTables::keepsTwoFullCalendarYears_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("kept");
    // The records start on 02.12.2026: kept through 2027 and 2028, deletable from 2029 on.
    QTest::addRow("same month") << QDate(2026, 12, 13) << 2;
    QTest::addRow("last day kept") << QDate(2028, 12, 31) << 2;
    QTest::addRow("first day deletable") << QDate(2029, 1, 1) << 0;
}

// The returned count must drop by exactly the number of rows kept, and the rows left must be those
// kept.
void TestStatsTables::keepsTwoFullCalendarYears()
{
    QFETCH(QDate, today);
    QFETCH(int, kept);
    StatsFixture fx;
    addRows(fx);
    const tekvora::app::Result<int> emptied = emptyTables(fx, today);
    QVERIFY2(emptied.ok(), qPrintable(emptied.errorText()));
    QCOMPARE(emptied.value(), 2 - kept);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdeObj")).toInt()
                 + fx.value(QStringLiteral("SELECT count(*) FROM MdePJ")).toInt(),
             kept);
}

// The trigger aborts any delete on MdeObj. The error text must carry the fixed German prefix and
// the database's own message, and both tables must keep their single row.
void TestStatsTables::aFailureKeepsEveryRow()
{
    StatsFixture fx;
    addRows(fx);
    QVERIFY(QSqlQuery(fx.db()).exec(QStringLiteral(
        "CREATE TRIGGER keepVisits BEFORE DELETE ON MdeObj BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
    const tekvora::app::Result<int> emptied = emptyTables(fx, kLater);
    QVERIFY(!emptied.ok());
    QVERIFY2(emptied.errorText().startsWith(QStringLiteral("Die Datentabellen konnten nicht geleert werden:\n")),
             qPrintable(emptied.errorText()));
    QVERIFY(emptied.errorText().contains(QStringLiteral("gesperrt")));
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdeObj")).toInt(), 1);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdePJ")).toInt(), 1); // emptied first, then rolled back
}

QTEST_GUILESS_MAIN(TestStatsTables)
#include "TestStatsTables.moc"
