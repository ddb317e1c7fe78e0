/*
 * Runs the command-line tool's "sql" and "exec" commands against a store made under a temporary
 * root and checks their exact output. initTestCase creates Data0001 and writes three Personal rows
 * through "exec", and the other slots read those rows back. Each output field is followed by ";"
 * and each line ends in CRLF. Error cases are checked for their exit code and the store's message,
 * and also for leaving the row count at three.
 */
#include "db/Database.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSqlCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesCdfLines();
    void writesEveryColumn_data();
    void writesEveryColumn();
    void writesWindows1252File();
    void errorsExitWithTheStoresMessage_data();
    void errorsExitWithTheStoresMessage();

private:
    tekvora::test::CliRun run(const QStringList &args);
    QTemporaryDir m_root;
};

// Prefixing "--root" makes every command work on the store under this test's temporary directory.
tekvora::test::CliRun TestSqlCommand::run(const QStringList &args)
{
    return tekvora::test::runCli(QStringList{"--root", m_root.path()} + args);
}

void TestSqlCommand::initTestCase()
{
    // Data0001 is created directly, and its "Setup" connection is closed before the tool's
    // commands open the same store.
    const QString dataDir = QDir(m_root.path()).filePath("Data0001");
    QVERIFY(tekvora::db::createDatabase("Setup", dataDir).ok());
    tekvora::db::closeDatabase("Setup");
    // Row 1 combines a semicolon, a doubled quote, a dotted date, a decimal value and a memo, so
    // writesCdfLines can check how each of them is written out.
    QCOMPARE(run({"exec", "insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv, P_Eintritt, P_Kinder, P_Memo) "
                          "values (1, 12, 'Müller; O''Neill', 'true', '01.02.2024', 1.5, 'Notiz')"})
                 .exitCode,
             0);
    QCOMPARE(run({"exec", "insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv) values (2, 13, 'Ärger €', 'false')"})
                 .exitCode,
             0);
    QCOMPARE(run({"exec", "update Scandev set SV_Name='x'"}).exitCode, 0);
    // Row 3 has a memo with both CRLF and LF line breaks and a four-byte blob literal, which
    // writesEveryColumn reads back.
    QCOMPARE(run({"exec", "insert into Personal (P_ID, P_Nr, P_Name1, P_Memo, P_Passfoto) "
                          "values (3, 14, 'Bild', 'erste Zeile\r\nzweite\nZeile', X'FFD8FFE0')"})
                 .exitCode,
             0);
}

void TestSqlCommand::writesCdfLines()
{
    // P_Nr < 14 keeps rows 12 and 13. Row 14 is excluded because its memo and picture are checked
    // separately.
    const tekvora::test::CliRun all =
        run({"sql",
             "select P_Nr, P_Name1, P_Aktiv, P_Eintritt, P_Kinder, P_Memo from Personal.DB where P_Nr < 14 "
             "order by P_Nr",
             "--header"});
    QCOMPARE(all.exitCode, 0);
    // Traced from row 12: 'true' is written as J, 1.5 as 1,5, and O''Neill as O'Neill, while the
    // semicolon inside the name is not quoted. In row 13, 'false' becomes N and the null columns
    // become empty fields. The last field on each line also ends in ";".
    QCOMPARE(all.out, QStringLiteral("P_Nr;P_Name1;P_Aktiv;P_Eintritt;P_Kinder;P_Memo;\r\n"
                                     "12;Müller; O'Neill;J;01.02.2024;1,5;Notiz;\r\n"
                                     "13;Ärger €;N;;;;\r\n"));
    // Only row 12 is active, so the count is "1;".
    const tekvora::test::CliRun count = run({"sql", "select count(*) from Personal where P_Aktiv='true'"});
    QCOMPARE(count.exitCode, 0);
    QCOMPARE(count.out, "1;\r\n");
}

void TestSqlCommand::writesEveryColumn_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("out");

    QTest::addRow("a constant beside text columns")
        << "select 'abc', name, type from sqlite_master where name = 'Personal'" << false << "abc;Personal;table;\r\n";
    QTest::addRow("a memo on its record's line")
        << "select P_Nr, P_Memo from Personal where P_Nr = 14" << false << "14;erste Zeile zweite Zeile;\r\n";
    QTest::addRow("a picture by its size, an empty one empty")
        << "select P_Passfoto, P_Nr from Personal where P_Nr >= 13 order by P_Nr" << false
        << ";13;\r\n(Bild, 4 Bytes);14;\r\n";
    QTest::addRow("no rows, the header only")
        << "select P_Nr, P_Memo from Personal where P_Nr = 0" << true << "P_Nr;P_Memo;\r\n";
}

void TestSqlCommand::writesEveryColumn()
{
    QFETCH(QString, query);
    QFETCH(bool, header);
    QFETCH(QString, out);

    const tekvora::test::CliRun result =
        run(header ? QStringList{"sql", query, "--header"} : QStringList{"sql", query});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, out);
}

void TestSqlCommand::writesWindows1252File()
{
    const QString file = QDir(m_root.path()).filePath("export.cdf");
    QCOMPARE(run({"sql", "select P_Name1 from Personal where P_Nr=13", "--out", file}).exitCode, 0);
    QFile exported(file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // The raw file bytes are compared, so this checks the encoding the tool writes with --out and
    // not only the text.
    QCOMPARE(exported.readAll(), QByteArray("\xC4rger \x80;\r\n"));
}

void TestSqlCommand::errorsExitWithTheStoresMessage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The misspelled "fron" reaches the store and comes back as exit code 1 with the store's
    // message. Calling "sql" with no query at all exits with 2 instead.
    QTest::addRow("syntax") << QStringList{"sql", "select * fron Personal"} << 1 << "syntax error";
    QTest::addRow("unknown table") << QStringList{"exec", "delete from Gibtsnicht"} << 1 << "no such table";
    QTest::addRow("no query") << QStringList{"sql"} << 2 << "Keine Abfrage";
}

void TestSqlCommand::errorsExitWithTheStoresMessage()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const tekvora::test::CliRun failed = run(args);
    QCOMPARE(failed.exitCode, code);
    QVERIFY2(failed.err.contains(message), qPrintable(failed.err));
    // The count must still be the three rows from initTestCase, which shows that a failing command
    // wrote nothing.
    const tekvora::test::CliRun count = run({"sql", "select count(*) from Personal"});
    QCOMPARE(count.exitCode, 0);
    QCOMPARE(count.out, "3;\r\n");
}

QTEST_GUILESS_MAIN(TestSqlCommand)
#include "TestSqlCommand.moc"
