/*
 * Runs the command-line tool as a separate process against one root directory. initTestCase sets
 * up that root once, and all tests share it in their declared order. As a result, the list left by
 * the "taken" row is what the later rows and endlessFileKeepsTheList compare against. Each import
 * case writes the file and runs "banks import" with --yes or --no. It then checks the exit code
 * and the end of stdout on success or stderr on refusal, and finally checks the output of "banks
 * list".
 */
#include "BankLines.h"
#include "support/CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::test;

/// "tekvora-cli banks": the bank list shown and replaced from the command line.
class TestBankCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importAndList_data();
    void importAndList();
    void endlessFileKeepsTheList();
    void usage();

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QString m_root;
};

void TestBankCommand::initTestCase()
{
    m_environment = isolatedEnvironment(m_dir.path());
    m_root = m_dir.filePath("root");
    // init must succeed before any banks command. A nonzero code here leaves every later test
    // without a root.
    QCOMPARE(runCli({"--root", m_root, "init"}, m_environment).exitCode, 0);
}

void TestBankCommand::importAndList_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("listed");
    // Two lines joined by CRLF, with no line end after the last. toLatin1 keeps one byte per
    // character.
    const QByteArray valid = (bankLine("10010010", "Postbank") + "\r\n" + bankLine("10020030", "Volksbank")).toLatin1();
    // --no declines the replacement: exit code 1, no message is checked, and the list is still
    // empty because no earlier row imported anything.
    QTest::addRow("declined") << QStringList{"--no"} << valid << 1 << ""
                              << "";
    QTest::addRow("taken") << QStringList{"--yes"} << valid << 0 << "Es wurden 2 Datensätze übernommen\n"
                           << "10010010\tPostbank, 10117 Berlin\n10020030\tVolksbank, 10117 Berlin\n";
    // Runs after "taken", so the expected list is the one that row stored.
    QTest::addRow("invalid file keeps the list")
        << QStringList{"--yes"} << QByteArray("kurz\r\n") << 1 << "Keine gültige Importdatei!\n"
        << "10010010\tPostbank, 10117 Berlin\n10020030\tVolksbank, 10117 Berlin\n";
}

void TestBankCommand::importAndList()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, file);
    const QString path = m_dir.filePath("blz.txt");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();
    const CliRun run =
        runCli(QStringList{"--root", m_root} + options + QStringList{"banks", "import", path}, m_environment);
    QTEST(run.exitCode, "exitCode");
    QFETCH(QString, message);
    // Success messages are read from stdout and refusals from stderr. Only the end of the text
    // must match, so earlier output lines do not matter.
    const QString shown = run.exitCode == 0 ? run.out : run.err;
    QVERIFY2(message.isEmpty() || shown.endsWith(message), qPrintable(shown));
    const CliRun list = runCli({"--root", m_root, "banks", "list"}, m_environment);
    QCOMPARE(list.exitCode, 0);
    QTEST(list.out, "listed");
}

void TestBankCommand::endlessFileKeepsTheList()
{
    // The list is captured first so the comparison below shows the refusal changed nothing.
    const QString before = runCli({"--root", m_root, "banks", "list"}, m_environment).out;
    // /dev/zero never ends. The command is expected to refuse it as not a regular file rather than
    // try to read it.
    const CliRun run = runCli({"--root", m_root, "--yes", "banks", "import", "/dev/zero"}, m_environment);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("/dev/zero ist keine gewöhnliche Datei und wird nicht als Bankleitzahlendatei gelesen."),
             qPrintable(run.err));
    QCOMPARE(runCli({"--root", m_root, "banks", "list"}, m_environment).out, before);
}

void TestBankCommand::usage()
{
    // A missing subcommand or file path is a usage error with exit code 2, which keeps it apart
    // from the 1 of a refused import.
    QCOMPARE(runCli({"--root", m_root, "banks"}, m_environment).exitCode, 2);
    QCOMPARE(runCli({"--root", m_root, "banks", "import"}, m_environment).exitCode, 2);
    // Help is given without --root.
    const CliRun help = runCli({"banks", "--help"}, m_environment);
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("Bankleitzahlendatei der Deutschen Bundesbank"));
}

QTEST_GUILESS_MAIN(TestBankCommand)
#include "TestBankCommand.moc"
