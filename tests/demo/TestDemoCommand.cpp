/*
 * Tests that run the command-line program's demo command as a separate process, with an
 * environment isolated under one temporary directory. cli() starts the program and returns its
 * exit code and output. The tests check where the demo is created, that a second run reuses it,
 * and that its data is ready for views. They also check refusals: a directory holding foreign
 * files, a demo held by another instance, and bad arguments. Each refusal must leave the file
 * system unchanged.
 */
#include "Version.h"
#include "app/Startup.h"
#include "platform/SingleInstanceLock.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

/// "tekvora-cli demo" as scripts use it: the demo beside the data root, reused, and never written where
/// it does not belong.
class TestDemoCommand : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheDemoBesideTheDataRoot();
    void foreignDirectoryIsLeftAlone();
    void demoInUseIsRefused();
    void wrongArguments_data();
    void wrongArguments();

private:
    using Run = tekvora::test::CliRun;
    Run cli(const QStringList &args) const;

    QTemporaryDir m_temp;
};

TestDemoCommand::Run TestDemoCommand::cli(const QStringList &args) const
{
    // Each run gets an environment rooted at the temporary directory, so config and data never
    // touch the real user's directories.
    return tekvora::test::runCli(args, tekvora::test::isolatedEnvironment(m_temp.path()));
}

void TestDemoCommand::buildsTheDemoBesideTheDataRoot()
{
    const QString dataRoot = m_temp.path() + "/own/daten";
    // The demo directory is created next to the given data root, in the same parent, and ends in a
    // slash.
    const QString demo = m_temp.path() + "/own/tekvora-demo/";
    const QStringList args{"--root", dataRoot, "demo", "--months", "1", "--to", "31.03.2026", "--seed", "3"};
    const Run first = cli(args);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    QVERIFY2(first.out.contains("Scans vom 01.03.2026 bis 31.03.2026 verbucht"), qPrintable(first.out));
    QVERIFY2(first.out.contains("Demo-Mandant bereit: " + demo), qPrintable(first.out));
    QVERIFY(QFile::exists(demo + "Data0001/Tekvora.sqlite"));
    // The data root is not created, and neither is the normal config directory.
    QVERIFY(!QFileInfo::exists(dataRoot));
    QVERIFY(!QFileInfo::exists(m_temp.path() + "/cfg/tekvora"));

    // Again: reused as it is, nothing to add.
    const Run again = cli(args);
    QCOMPARE(again.exitCode, 0);
    // A second run with the same arguments reports no newly posted scans.
    QVERIFY2(!again.out.contains("Scans vom"), qPrintable(again.out));

    // The views show the month at once.
    const Run stats = cli({"--root", demo, "stats", "--view", "4", "--from", "01.03.2026", "--to", "31.03.2026"});
    QVERIFY2(stats.exitCode == 0, qPrintable(stats.err));
    QVERIFY2(stats.out.contains("Steuerkanzlei Berger"), qPrintable(stats.out));
    QVERIFY2(stats.out.contains("Fahrzeiten / Allgemein"), qPrintable(stats.out));
}

void TestDemoCommand::foreignDirectoryIsLeftAlone()
{
    const QString foreign = m_temp.path() + "/foreign/tekvora-demo";
    QVERIFY(QDir().mkpath(foreign));
    QFile own(foreign + "/Briefe.txt");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("meins");
    own.close();

    const Run run = cli({"--root", m_temp.path() + "/foreign/daten", "demo", "--months", "0"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("enthält Daten, die nicht zur Demo gehören"), qPrintable(run.err));
    // Listing hidden entries as well makes sure nothing at all was added, not even a marker file.
    QCOMPARE(QDir(foreign).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Briefe.txt"});
}

void TestDemoCommand::demoInUseIsRefused()
{
    // The lock is taken in the cfg directory of the isolated environment, under the instance lock
    // name for this product version. That is where the program looks for it, so the run below
    // finds the demo in use.
    tekvora::platform::SingleInstanceLock running(m_temp.path() + "/cfg/tekvora-demo",
                                                  tekvora::app::Startup::instanceLockName(TEKVORA_PRODUCT_VERSION));
    QVERIFY(running.tryAcquire());
    const Run run = cli({"--root", m_temp.path() + "/busy/daten", "demo", "--months", "0"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("Die Demo wird gerade von einer anderen Tekvora-Kopie benutzt."), qPrintable(run.err));
    QVERIFY(!QFile::exists(m_temp.path() + "/busy/tekvora-demo/Data0001/Tekvora.sqlite"));
}

void TestDemoCommand::wrongArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // 121 is just above the allowed range of 0 to 120.
    QTest::addRow("too many months") << QStringList{"--months", "121"} << "--months braucht eine Zahl von 0 bis 120.";
    QTest::addRow("months not a number") << QStringList{"--months", "drei"} << "--months braucht";
    QTest::addRow("negative seed") << QStringList{"--seed", "-1"} << "--seed braucht eine ganze Zahl ab 0.";
    QTest::addRow("no such day") << QStringList{"--to", "31.02.2026"} << "--to braucht ein Datum TT.MM.JJJJ.";
    // An option without a value is reported as an unknown argument and not as a missing value.
    QTest::addRow("value missing") << QStringList{"--months"} << "Unbekanntes Argument: --months";
    QTest::addRow("unknown option") << QStringList{"--fast", "1"} << "Unbekanntes Argument: --fast";
}

void TestDemoCommand::wrongArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = cli(QStringList{"--root", m_temp.path() + "/wrong/daten", "demo"} + args);
    // Exit code 2 marks bad arguments, unlike exit code 1 for refusals. Nothing may exist under
    // the root's parent afterwards.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(m_temp.path() + "/wrong"));
}

QTEST_GUILESS_MAIN(TestDemoCommand)
#include "TestDemoCommand.moc"
