/*
 * Calls runCli once per data row and checks the exit code and that stdout and stderr contain the
 * expected text; 0 marks success and 2 a usage error. An empty expected text matches any output,
 * since contains("") is true. Each row gets a fresh temporary directory. That directory is handed
 * to isolatedEnvironment and replaces the ROOT placeholder in both the arguments and the expected
 * output.
 */
#include "support/CliRun.h"

#include <QTemporaryDir>
#include <QTest>

class TestCliMain : public QObject
{
    Q_OBJECT

private slots:
    void exitCodes_data();
    void exitCodes();
};

void TestCliMain::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::addRow("help") << QStringList{"--help"} << 0 << "Befehle:"
                          << "";
    QTest::addRow("version") << QStringList{"--version"} << 0 << "Tekvora v1.31 [036]"
                             << "";
    QTest::addRow("no command") << QStringList{} << 2 << ""
                                << "Aufruf:";
    QTest::addRow("unknown command") << QStringList{"frobnicate"} << 2 << ""
                                     << "Unbekannter Befehl: frobnicate";
    QTest::addRow("unknown option") << QStringList{"--frob"} << 2 << ""
                                    << "Unbekannte Option: --frob";
    QTest::addRow("root without dir") << QStringList{"--root"} << 2 << ""
                                      << "--root braucht ein Verzeichnis.";
    // ROOT stands for a fresh directory.
    QTest::addRow("global options after the command")
        << QStringList{"init", "--no", "--root", "ROOT"} << 0 << "Mandant 0001 vorbereitet: ROOT/"
        << "";
    // Global options are accepted before and after the command within one call.
    QTest::addRow("global options on both sides")
        << QStringList{"--yes", "init", "--root", "ROOT"} << 0 << "Mandant 0001 vorbereitet: ROOT/"
        << "";
    QTest::addRow("root without dir after the command") << QStringList{"init", "--root"} << 2 << ""
                                                        << "--root braucht ein Verzeichnis.";
    // An option the command itself does not take is reported as an unknown argument, not as an
    // unknown global option.
    QTest::addRow("command options stay the command's") << QStringList{"init", "--no", "--frob"} << 2 << ""
                                                        << "Unbekanntes Argument: --frob";
}

void TestCliMain::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    args.replaceInStrings(QStringLiteral("ROOT"), root.path());
    stdoutHas.replace(QStringLiteral("ROOT"), root.path());

    const tekvora::test::CliRun run = tekvora::test::runCli(args, tekvora::test::isolatedEnvironment(root.path()));
    QCOMPARE(run.exitCode, exitCode);
    // QVERIFY2 prints the expected text when the output lacks it.
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(stdoutHas));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(stderrHas));
}

QTEST_GUILESS_MAIN(TestCliMain)
#include "TestCliMain.moc"
