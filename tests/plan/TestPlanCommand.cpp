/*
 * Runs tekvora-cli plan on a fresh CheckStore and checks its semicolon-separated report.
 * printsEachSite covers December 2020 with one planned and one unplanned site; wrongCalls covers
 * arguments the command refuses with exit code 2, a message on standard error and nothing on
 * standard output.
 */
#include "checks/CheckStore.h"
#include "support/CliRun.h"

#include <QTest>

using tekvora::test::CheckStore;

/// tekvora-cli plan over December 2020: site 1004 "Rathaus" planned on Mondays for 45 minutes, served on two of
/// them and on a Wednesday, site 1007 "Schule" visited without a plan.
class TestPlanCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsEachSite_data();
    void printsEachSite();
    void wrongCalls_data();
    void wrongCalls();
};

namespace {

void addDecember(CheckStore &store)
{
    QSqlQuery query(store.db());
    QVERIFY(query.exec(QStringLiteral(
        "INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit, TS_Modus, TS_StartDatum, TS_Wtag, TS_Dauer) "
        "VALUES (1, 1, 1004, 3, 1, '2020-11-30', 'M------', 45)")));
    store.addWork(1001, "07.12.2020 06:00", 1.0);
    store.addWork(1001, "09.12.2020 06:00", 0.5);
    store.addWork(1001, "14.12.2020 06:00", 0.75);
    store.addWork(1002, "10.12.2020 08:00", 2.0, 1007);
}

const QString kHeader = QStringLiteral("ObjNr;Objekt;Tage Soll;Tage Ist;Tage versäumt;Tage ohne Plan;Minuten Soll;"
                                       "Minuten Ist;Abweichung Std;Abweichung %;");

} // namespace

void TestPlanCommand::printsEachSite_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    // Four Mondays planned (180 minutes), two served, two missed; 135 minutes worked.
    const QString rathaus = QStringLiteral("1004;Rathaus;4;3;2;1;180;135;-0,75;-25,0;");
    // With no planned minutes Schule shows an empty percentage.
    QTest::addRow("every site") << QStringList{} << QStringList{kHeader, rathaus, "1007;Schule;0;1;0;1;0;120;2,00;;"};
    QTest::addRow("one site") << QStringList{"--site", "1004"} << QStringList{kHeader, rathaus};
}

void TestPlanCommand::printsEachSite()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    CheckStore store;
    addDecember(store);
    const tekvora::test::CliRun run = tekvora::test::runCli(
        QStringList{"--root", store.root(), "plan", "--from", "01.12.2020", "--to", "31.12.2020"} + args);
    QCOMPARE(run.exitCode, 0);
    // Lines end in CRLF; SkipEmptyParts drops the empty piece after the last one.
    QCOMPARE(run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), expected);
}

void TestPlanCommand::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addRow("no end") << QStringList{"--from", "01.12.2020"} << "--from und --to sind anzugeben.";
    QTest::addRow("site not a number") << QStringList{"--from", "01.12.2020", "--to", "31.12.2020", "--site", "Rathaus"}
                                       << "--site braucht eine Objektnummer.";
}

void TestPlanCommand::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    CheckStore store;
    const tekvora::test::CliRun run = tekvora::test::runCli(QStringList{"--root", store.root(), "plan"} + args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestPlanCommand)
#include "TestPlanCommand.moc"
