/*
 * Runs the command-line tool in-process through runCli for each row of a data table, then checks
 * the exit code and that standard output and standard error each contain an expected fragment. The
 * rows cover the scan entry in the general help, the scan help, a missing subcommand and an
 * unknown one, and usage errors must end with code 2.
 */
#include "support/CliRun.h"

#include <QTest>

class TestScanCommand : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
};

void TestScanCommand::dispatch_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::addRow("overview lists scan") << QStringList{"--help"} << 0 << "  scan"
                                         << "";
    QTest::addRow("scan help") << QStringList{"scan", "--help"} << 0 << "Unterbefehle:"
                               << "";
    QTest::addRow("scan without subcommand") << QStringList{"scan"} << 2 << ""
                                             << "Aufruf: tekvora-cli scan";
    QTest::addRow("unknown subcommand") << QStringList{"scan", "frob"} << 2 << ""
                                        << "Unbekannter Unterbefehl: scan frob";
}

void TestScanCommand::dispatch()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const tekvora::test::CliRun run = tekvora::test::runCli(args);
    QCOMPARE(run.exitCode, exitCode);
    // An empty expected fragment always matches, so a row with "" places no demand on that stream;
    // the fragment is printed when a check fails.
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(stdoutHas));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(stderrHas));
}

QTEST_GUILESS_MAIN(TestScanCommand)
#include "TestScanCommand.moc"
