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
    void aFailureKeepsEveryRow();
};

namespace {

void addRows(StatsFixture &fx)
{
    const qint64 visit = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.5);
    fx.addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0);
    QSqlQuery(fx.db()).exec(QStringLiteral("DROP TABLE IF EXISTS MdeTour"));
}

} // namespace

void TestStatsTables::emptiesEveryTableThereIs()
{
    StatsFixture fx;
    addRows(fx); // MdeTour is missing: the others are emptied all the same
    const tekvora::app::Result<void> emptied = tekvora::stats::emptyStatisticsTables(fx.db());
    QVERIFY2(emptied.ok(), qPrintable(emptied.errorText()));
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdeObj")).toInt(), 0);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdePJ")).toInt(), 0);
}

void TestStatsTables::aFailureKeepsEveryRow()
{
    StatsFixture fx;
    addRows(fx);
    QVERIFY(QSqlQuery(fx.db()).exec(QStringLiteral(
        "CREATE TRIGGER keepVisits BEFORE DELETE ON MdeObj BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
    const tekvora::app::Result<void> emptied = tekvora::stats::emptyStatisticsTables(fx.db());
    QVERIFY(!emptied.ok());
    QVERIFY2(emptied.errorText().startsWith(QStringLiteral("Die Datentabellen konnten nicht geleert werden:\n")),
             qPrintable(emptied.errorText()));
    QVERIFY(emptied.errorText().contains(QStringLiteral("gesperrt")));
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdeObj")).toInt(), 1);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM MdePJ")).toInt(), 1); // emptied first, then rolled back
}

QTEST_GUILESS_MAIN(TestStatsTables)
#include "TestStatsTables.moc"
