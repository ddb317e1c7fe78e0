/*
 * Tests the SQL builders behind the statistics views without any widgets. viewRowsSql and
 * visitPersonsSql yield BoundSql, which the `rows` helper runs through execBound. viewFooterSums
 * returns a Result holding the duration sums of the whole period under a GridFilter.
 * makeFilterCondition turns a viewDefinition column, an operator and typed text into either a
 * condition or a German error message, and filter.text renders the condition back. The cases cover
 * period edges in all four views, how person rows link to their visit, per-site accumulation,
 * filter parsing and rejection, and a dropped table.
 */
#include "StatsFixture.h"
#include "stats/StatsQuery.h"

#include <QSqlQuery>
#include <QTest>

using namespace tekvora::stats;
using tekvora::test::StatsFixture;

Q_DECLARE_METATYPE(tekvora::stats::StatsPeriod)
Q_DECLARE_METATYPE(tekvora::stats::FilterOperator)

namespace {

const StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

// Runs the statement and collects `columns` values per row, starting at column `first`; an exec
// error aborts the whole test process through qFatal, not just the current slot.
QList<QVariantList> rows(const QSqlDatabase &db, const BoundSql &sql, int columns, int first = 0)
{
    QSqlQuery query(db);
    if (const tekvora::app::Result<> run = execBound(query, sql); !run)
        qFatal("%s", qPrintable(run.errorText()));
    QList<QVariantList> result;
    while (query.next()) {
        QVariantList row;
        for (int i = first; i < first + columns; ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

// One visit with one person record: the visit's start decides the site views, the person's
// start the person and activity views.
void addVisitWithPerson(StatsFixture &fx, const QString &start)
{
    // Visit and person share the start and one-hour durations, so each view finds one row worth
    // 1.0 h when that start lies inside the period.
    fx.addPerson(fx.addVisit(start, 1.0, 1, QStringLiteral("Haus"), 1.0, 1.0), start, 1.0, 1.0);
}

} // namespace

class TestStatsQuery : public QObject
{
    Q_OBJECT

private slots:
    void periodBoundaries_data();
    void periodBoundaries();
    void personRowFollowsItsVisit();
    void footerSumsCoverWholePeriodAndFilter();
    void accumulatedViewSumsPerSite();
    void filterConditions_data();
    void filterConditions();
    void filterRejectsBadInput_data();
    void filterRejectsBadInput();
    void missingTableGivesZeroSums();
};

void TestStatsQuery::periodBoundaries_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("start");
    QTest::addColumn<StatsPeriod>("period");
    QTest::addColumn<int>("count");

    // Each of the five edge cases is repeated for views 1 to 4.
    for (int view = 1; view <= 4; ++view) {
        // 23:50 on the last day is in and 00:00 the next day is out, so the end date counts to the
        // end of its day.
        QTest::addRow("view %d: 23:50 on the last day", view) << view << "31.12.2026 23:50" << kDecember << 1;
        QTest::addRow("view %d: 00:00 on the day after", view) << view << "01.01.2027 00:00" << kDecember << 0;
        // Midnight of the first day counts; a minute earlier does not.
        QTest::addRow("view %d: 00:00 on the first day", view) << view << "01.12.2026 00:00" << kDecember << 1;
        QTest::addRow("view %d: 23:59 the day before", view) << view << "30.11.2026 23:59" << kDecember << 0;
        // A reversed period matches nothing; its ends are not swapped.
        QTest::addRow("view %d: end before start", view)
            << view << "10.12.2026 12:00" << StatsPeriod{QDate(2026, 12, 20), QDate(2026, 12, 5)} << 0;
    }
}

void TestStatsQuery::periodBoundaries()
{
    QFETCH(int, view);
    QFETCH(QString, start);
    QFETCH(StatsPeriod, period);
    QFETCH(int, count);

    StatsFixture fx;
    addVisitWithPerson(fx, start);
    const auto v = static_cast<StatsView>(view);
    QCOMPARE(rows(fx.db(), viewRowsSql(v, period), 1).size(), count);
    const tekvora::app::Result<QList<double>> sums = viewFooterSums(fx.db(), v, period, {});
    QVERIFY2(sums.ok(), qPrintable(sums.errorText()));
    // The first footer sum equals the row count because each included row is worth 1.0 h.
    QCOMPARE(sums.value().first(), double(count));
}

void TestStatsQuery::personRowFollowsItsVisit()
{
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("31.12.2026 23:00"), 2.0);
    fx.addPerson(visit, QStringLiteral("01.01.2027 00:30"), 0.5, 0.5, 7);
    fx.addPerson(visit, QStringLiteral("31.12.2026 23:10"), 0.25, 0.25, 3);
    // This person row belongs to another visit id and must not be listed for `visit`.
    fx.addPerson(visit + 1, QStringLiteral("31.12.2026 23:10"), 4.0, 4.0, 9);

    const auto persons = rows(fx.db(), visitPersonsSql(visit), 1);
    // Both persons of the visit are listed, including the one starting in the next year, and the
    // other visit's row is left out.
    QCOMPARE(persons, (QList<QVariantList>{{3}, {7}}));
    // The person view itself takes the person's own start.
    QCOMPARE(rows(fx.db(), viewRowsSql(StatsView::Persons, kDecember), 2).size(), 2);
}

void TestStatsQuery::footerSumsCoverWholePeriodAndFilter()
{
    StatsFixture fx;
    // 600 visits of 0.25 h, spread over days 1 to 28, with site numbers cycling 1 to 3.
    for (int i = 0; i < 600; ++i)
        fx.addVisit(QStringLiteral("%1.12.2026 08:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')), 0.25, 1 + i % 3);

    const tekvora::app::Result<QList<double>> sums = viewFooterSums(fx.db(), StatsView::Sites, kDecember, {});
    QVERIFY2(sums.ok(), qPrintable(sums.errorText()));
    QCOMPARE(sums.value().size(), 3);
    // View 1 has three sums; the first, 600 × 0.25 = 150, covers every row, not just a first
    // fetched block.
    QCOMPARE(sums.value().at(0), 150.0);

    GridFilter filter;
    const tekvora::app::Result<FilterCondition> site =
        makeFilterCondition(viewDefinition(StatsView::Sites).columns.at(1), FilterOperator::Equal, QStringLiteral("2"));
    QVERIFY(site.ok());
    filter.set(site.value());
    QCOMPARE(rows(fx.db(), viewRowsSql(StatsView::Sites, kDecember, filter), 1).size(), 200);
    QCOMPARE(viewFooterSums(fx.db(), StatsView::Sites, kDecember, filter).valueOr({}).value(0), 50.0);
}

void TestStatsQuery::accumulatedViewSumsPerSite()
{
    StatsFixture fx;
    fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5, 20, QStringLiteral("Schule"), 3.0, 2.0);
    fx.addVisit(QStringLiteral("03.12.2026 08:00"), 0.5, 20, QStringLiteral("Schule"), 1.0, 0.5);
    fx.addVisit(QStringLiteral("03.12.2026 09:00"), 1.0, 10, QStringLiteral("Rathaus"), 1.0, 1.0);
    fx.addVisit(QStringLiteral("03.01.2027 09:00"), 9.0, 10, QStringLiteral("Rathaus"), 9.0, 9.0);

    const auto result = rows(fx.db(), viewRowsSql(StatsView::Accumulated, kDecember), 5);
    // One row per site with December values only: for site 20, 1.5 + 0.5 = 2.0, 3.0 + 1.0 = 4.0
    // and 2.0 + 0.5 = 2.5; the January 9-hour visit of site 10 is left out.
    QCOMPARE(result, (QList<QVariantList>{{10, "Rathaus", 1.0, 1.0, 1.0}, {20, "Schule", 2.0, 4.0, 2.5}}));
    QCOMPARE(viewFooterSums(fx.db(), StatsView::Accumulated, kDecember, {}).valueOr({}),
             (QList<double>{3.0, 5.0, 3.5}));

    GridFilter filter;
    const tekvora::app::Result<FilterCondition> longStay = makeFilterCondition(
        viewDefinition(StatsView::Accumulated).columns.at(2), FilterOperator::Greater, QStringLiteral("1:30"));
    QVERIFY(longStay.ok());
    filter.set(longStay.value());
    QCOMPARE(rows(fx.db(), viewRowsSql(StatsView::Accumulated, kDecember, filter), 1), (QList<QVariantList>{{20}}));
    QCOMPARE(viewFooterSums(fx.db(), StatsView::Accumulated, kDecember, filter).valueOr({}),
             (QList<double>{2.0, 4.0, 2.5}));
}

void TestStatsQuery::filterConditions_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<FilterOperator>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<QVariantList>>("expected");
    QTest::addColumn<QString>("text");

    // Rows of view 1: Haus 02.12. 08:00 1.5 h, Schule 02.12. 10:30 0.25 h, 50%_Bau 05.12. 07:00 2 h
    QTest::addRow("text contains") << 2 << FilterOperator::Contains << "chu" << QList<QVariantList>{{2}}
                                   << "Objekt-Bezeichnung enthält \"chu\"";
    // %% only escapes addRow's format; the filter value is %_ and must match those characters
    // literally, not as LIKE wildcards.
    QTest::addRow("contains takes %% literally")
        << 2 << FilterOperator::Contains << "%_" << QList<QVariantList>{{3}} << "Objekt-Bezeichnung enthält \"%_\"";
    // A date without a time matches the whole day, so both visits on that day come back.
    QTest::addRow("date equal is the whole day")
        << 0 << FilterOperator::Equal << "02.12.2026" << QList<QVariantList>{{1}, {2}} << "Datum = 02.12.2026";
    QTest::addRow("start to the minute") << 3 << FilterOperator::Equal << "02.12.2026 10:30" << QList<QVariantList>{{2}}
                                         << "Beginn = 02.12.2026 10:30";
    // A bare day with <= takes in that whole day, including the 10:30 visit, while > starts only
    // after the day ends.
    QTest::addRow("start up to a day") << 3 << FilterOperator::LessOrEqual << "02.12.2026"
                                       << QList<QVariantList>{{1}, {2}} << "Beginn <= 02.12.2026";
    QTest::addRow("start after a day") << 3 << FilterOperator::Greater << "02.12.2026" << QList<QVariantList>{{3}}
                                       << "Beginn > 02.12.2026";
    // A decimal comma is accepted, so 1,5 means 1.5 h; 1:30 below is the same duration, so the 1.5
    // h and 2 h rows meet >=.
    QTest::addRow("duration in decimal hours")
        << 5 << FilterOperator::Equal << "1,5" << QList<QVariantList>{{1}} << "Dauer = 1,5";
    QTest::addRow("duration in hours and minutes")
        << 5 << FilterOperator::GreaterOrEqual << "1:30" << QList<QVariantList>{{1}, {3}} << "Dauer >= 1:30";
    QTest::addRow("number not equal") << 1 << FilterOperator::NotEqual << "1" << QList<QVariantList>{{2}, {3}}
                                      << "ObjNr <> 1";
}

void TestStatsQuery::filterConditions()
{
    QFETCH(int, column);
    QFETCH(FilterOperator, op);
    QFETCH(QString, value);
    QFETCH(QList<QVariantList>, expected);
    QFETCH(QString, text);

    StatsFixture fx;
    fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5, 1, QStringLiteral("Haus"));
    fx.addVisit(QStringLiteral("02.12.2026 10:30"), 0.25, 2, QStringLiteral("Schule"));
    fx.addVisit(QStringLiteral("05.12.2026 07:00"), 2.0, 3, QStringLiteral("50%_Bau"));

    GridFilter filter;
    const tekvora::app::Result<FilterCondition> condition =
        makeFilterCondition(viewDefinition(StatsView::Sites).columns.at(column), op, value);
    QVERIFY2(condition.ok(), qPrintable(condition.errorText()));
    filter.set(condition.value());
    QCOMPARE(filter.text(), text);
    // One column is read starting at column 1, the site number, which identifies the matched
    // visits.
    QCOMPARE(rows(fx.db(), viewRowsSql(StatsView::Sites, kDecember, filter), 1, 1), expected);
}

void TestStatsQuery::filterRejectsBadInput_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<FilterOperator>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");

    QTest::addRow("letters for a number") << 1 << FilterOperator::Equal << "zwölf"
                                          << "Bitte eine ganze Zahl eingeben.";
    // Contains is allowed only on text columns, even when the value would be a valid number.
    QTest::addRow("contains on a number") << 1 << FilterOperator::Contains << "1"
                                          << "\"enthält\" gibt es nur für Textspalten.";
    QTest::addRow("bad date") << 0 << FilterOperator::Equal << "31.02.2026"
                              << "Bitte ein Datum als TT.MM.JJJJ (mit Uhrzeit: TT.MM.JJJJ hh:mm) eingeben.";
    // Minutes above 59 are rejected rather than carried into hours.
    QTest::addRow("bad minutes") << 5 << FilterOperator::Equal << "1:75"
                                 << "Bitte eine Dauer in Stunden eingeben (z. B. 1,5 oder 1:30).";
}

void TestStatsQuery::filterRejectsBadInput()
{
    QFETCH(int, column);
    QFETCH(FilterOperator, op);
    QFETCH(QString, value);
    QFETCH(QString, error);

    const tekvora::app::Result<FilterCondition> condition =
        makeFilterCondition(viewDefinition(StatsView::Sites).columns.at(column), op, value);
    QVERIFY(!condition.ok());
    QCOMPARE(condition.errorText(), error);
}

void TestStatsQuery::missingTableGivesZeroSums()
{
    StatsFixture fx;
    // With MdePJ gone, viewFooterSums still yields one zero per person sum column; a failed Result
    // would give the empty list passed to valueOr instead.
    QSqlQuery(fx.db()).exec(QStringLiteral("DROP TABLE MdePJ"));
    QCOMPARE(viewFooterSums(fx.db(), StatsView::Persons, kDecember, {}).valueOr({}), (QList<double>{0.0, 0.0}));
}

QTEST_GUILESS_MAIN(TestStatsQuery)
#include "TestStatsQuery.moc"
