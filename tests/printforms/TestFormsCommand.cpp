/*
 * Runs tekvora-cli as a separate process against one client that initTestCase creates under a
 * temporary directory. Each call is given --root and an isolated environment. All tests share that
 * client, so forms created in importNewCopyAndDelete remain for wrongCalls. The expected exit
 * codes are 0 for success, 1 for a refused or unconfirmed operation and 2 for a malformed call.
 */
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// tekvora-cli forms over a fresh client.
class TestFormsCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importNewCopyAndDelete();
    void wrongCalls_data();
    void wrongCalls();

private:
    // The helper prepends the root option and the forms command to the given arguments.
    test::CliRun forms(const QStringList &args);

    QTemporaryDir m_dir;
    QString m_root;
};

void TestFormsCommand::initTestCase()
{
    m_root = m_dir.filePath("root");
    // Every later call relies on this init having succeeded.
    QCOMPARE(test::runCli({"--root", m_root, "init"}, test::isolatedEnvironment(m_dir.path())).exitCode, 0);
}

test::CliRun TestFormsCommand::forms(const QStringList &args)
{
    return test::runCli(QStringList{"--root", m_root, "forms"} + args, test::isolatedEnvironment(m_dir.path()));
}

void TestFormsCommand::importNewCopyAndDelete()
{
    const QString source = m_dir.filePath("layouts");
    QVERIFY(QDir().mkpath(source));
    QFile file(source + "/ORM20003.QFD");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("OPTIONS:PRINDEX=-1;OBINFIRST=0;OBINNEXT=0;\r\nFRMTITLE:Aus dem Büro\r\n");
    file.close();

    // With --no the confirmation is declined and the call exits with 1. With --yes the file is
    // imported.
    QCOMPARE(forms({"--no", "import", source}).exitCode, 1);
    test::CliRun run = forms({"--yes", "import", source});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Es wurden 1 Layouts importiert!"), qPrintable(run.out));
    // The new form prints its ID, 20001. The copy of 20003 then takes the next free number, 20002,
    // and 20003's title.
    QCOMPARE(forms({"new", "20000", "Neu"}).out.trimmed(), QStringLiteral("20001"));
    QCOMPARE(forms({"copy", "20003"}).out.trimmed(), QStringLiteral("20002"));
    QVERIFY(QFile::exists(m_root + "/QRFD0001/ORM20002.QFD"));
    // Without --yes the deletion is not confirmed, so it exits with 1 and the form stays.
    QCOMPARE(forms({"delete", "20003"}).exitCode, 1); // not confirmed
    run = forms({"--yes", "delete", "20003"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Das Formular 20003 wurde gelöscht."), qPrintable(run.out));
    // The list has tab-separated columns of ID, type, kind, file name and title. 20003 is gone,
    // and 20002 carries the copied title.
    QCOMPARE(forms({"list", "20000"}).out,
             QStringLiteral("20000\t20000\tGrundformular\tORM20000.QFD\tMitarbeiterliste\n"
                            "20001\t20000\tBenutzer\tORM20001.QFD\tNeu\n"
                            "20002\t20000\tBenutzer\tORM20002.QFD\tAus dem Büro\n"));
}

void TestFormsCommand::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    QTest::addRow("no function") << QStringList() << 2 << "Welche Formularfunktion?";
    QTest::addRow("unknown function") << QStringList{"rename", "1"} << 2 << "Unbekannter Aufruf: forms rename";
    // "15OO1" contains the letter O, not zeros, so it is not a number.
    QTest::addRow("ID not a number") << QStringList{"copy", "15OO1"} << 2
                                     << "Formularnummer fehlt oder ist keine Zahl von 0 bis 99999.";
    QTest::addRow("ID above 99999") << QStringList{"new", "100000"} << 2
                                    << "Formularnummer fehlt oder ist keine Zahl von 0 bis 99999.";
    // Errors reported by the register exit with 1, while errors in the argument syntax above exit
    // with 2.
    QTest::addRow("type without a report") << QStringList{"new", "77000"} << 1 << "Ungültige Formular-Identifizierung!";
    QTest::addRow("title too long") << QStringList{"title", "15000", QString(61, u'x')} << 1
                                    << "Der Formularname darf höchstens 60 Zeichen lang sein!";
    QTest::addRow("delete a built-in form")
        << QStringList{"--yes", "delete", "38000"} << 1
        << "Das Formular 38000 ist ein Grundformular und kann nicht gelöscht werden.";
    QTest::addRow("delete a missing form")
        << QStringList{"--yes", "delete", "4711"} << 1 << "Das Formular 4711 gibt es nicht.";
}

void TestFormsCommand::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);

    const test::CliRun run = forms(args);
    QCOMPARE(run.exitCode, exitCode);
    // Qt may warn about the session before the command's own message.
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestFormsCommand)
#include "TestFormsCommand.moc"
