/*
 * Runs the command-line program through runCli against one client root that initTestCase creates
 * with init. Every slot shares m_root, and Qt Test runs slots in the order declared, so they build
 * on each other: the refused import leaves Objekte empty, importsTheExampleFile loads activities
 * 910, 920 and 930, and the later checks on Taetig expect exactly those rows. The run helper adds
 * --root and an environment built by isolatedEnvironment for that root to every call. The sql
 * command prints each value followed by ';' and ends each row with CR LF.
 */
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tekvora::test::CliRun;

/// tekvora-cli import and export on a client made by init, whose import directory holds the template definitions.
class TestImexCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all slots; if init fails here, Qt Test skips every later slot, all of which
    // need the client.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QCOMPARE(run({"init"}).exitCode, 0);
    }

    void noLeavesTheStoreAndFails()
    {
        // --no answers the import's question with No, so the merge is refused: exit code 1 and an
        // error on stderr, while stdout still ends with the zero-record summary.
        const CliRun refused = run({"--no", "import", "sites"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("Das Zusammenführen der Datenbanken ist fehlgeschlagen!"),
                 qPrintable(refused.err));
        QVERIFY(refused.out.endsWith("Es wurden 0 Datensätze übernommen\nDatenimport ist beendet\n"));
        // Nothing reached the store: Objekte still has no rows.
        QCOMPARE(run({"sql", "select count(*) from Objekte"}).out, "0;\r\n");
    }

    void importsTheExampleFile()
    {
        // Without --file the data come from Taetig.asc in the client's import directory, and --yes
        // may follow the kind as well as precede the command.
        const CliRun imported = run({"import", "activities", "--yes"});
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(imported.out.contains("Import aus Datei " + m_root.path() + "/IMEX0001/Taetig.asc\n"),
                 qPrintable(imported.out));
        QVERIFY(imported.out.endsWith("Es wurden 3 Datensätze übernommen\nDatenimport ist beendet\n"));
        QCOMPARE(run({"sql", "select T_Nr, T_Match from Taetig order by T_Nr"}).out,
                 "910;Unterhaltsreinigung;\r\n920;Glasreinigung;\r\n930;Winterdienst;\r\n");
    }

    // Changes 910 and adds 940; with neither --yes nor --no the printed question is answered Nein,
    // so the command exits 1 and Taetig keeps the three rows from importsTheExampleFile.
    void asksBeforeChangingRecords()
    {
        const QString data = m_root.filePath("geaendert.asc");
        writeFile(
            data,
            "\"Nummer\";\"Bezeichnung\";\"Gruppe\"\r\n\"910\";\"Grundreinigung\";\"\"\r\n\"940\";\"Neu\";\"\"\r\n");
        const CliRun refused = run({"import", "activities", "--file", data});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.out.contains("Es wurden 2 Datensätze gefunden.\n1 Datensatz wird neu angelegt.\n1 vorhandener "
                                      "Datensatz wird geändert:\n   910 Unterhaltsreinigung\nSollen diese Sätze in "
                                      "Ihre Datenbank eingefügt werden? -> Nein\n"),
                 qPrintable(refused.out));
        QCOMPARE(run({"sql", "select T_Nr, T_Match from Taetig order by T_Nr"}).out,
                 "910;Unterhaltsreinigung;\r\n920;Glasreinigung;\r\n930;Winterdienst;\r\n");
    }

    void takesOtherFiles()
    {
        const QString dir = m_root.path() + "/andere/";
        QVERIFY(QDir().mkpath(dir));
        // An empty DELIM means no delimiter, so the comma-separated file carries no quotes; the
        // columns are mapped by their header names Nr and Name.
        writeFile(dir + "def.imp", "DELIM=\r\nSEPAR=,\r\n1:P_Nr=Nr\r\n2:P_Name1=Name\r\n");
        writeFile(dir + "leute.csv", "Nr,Name\r\n77,Weber\r\n");
        const CliRun imported =
            run({"--yes", "import", "staff", "--definition", dir + "def.imp", "--file", dir + "leute.csv"});
        QCOMPARE(imported.exitCode, 0);
        // A single record is reported with the singular Datensatz wording.
        QVERIFY(imported.out.endsWith("Es wurde 1 Datensatz übernommen\nDatenimport ist beendet\n"));
        QCOMPARE(run({"sql", "select P_Nr, P_Name1 from Personal"}).out, "77;Weber;\r\n");
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::addRow("no kind") << QStringList{"import"} << 2 << "Art des Imports fehlt oder ist unbekannt";
        // banks is not a known kind and gets the same message as a missing kind, matched here by
        // its start.
        QTest::addRow("unknown kind") << QStringList{"import", "banks"} << 2 << "Art des Imports fehlt";
        QTest::addRow("unknown option") << QStringList{"import", "sites", "--fast"} << 2
                                        << "Unbekanntes Argument: --fast";
        QTest::addRow("missing data file") << QStringList{"--yes", "import", "sites", "--file", "/nix/da.asc"} << 1
                                           << "Datei /nix/da.asc\nist nicht vorhanden!";
        // /dev/zero is refused because it is not a regular file, both as data file and as
        // definition.
        QTest::addRow("endless data file") << QStringList{"--yes", "import", "sites", "--file", "/dev/zero"} << 1
                                           << "/dev/zero ist keine gewöhnliche Datei";
        QTest::addRow("endless definition") << QStringList{"--yes", "import", "sites", "--definition", "/dev/zero"} << 1
                                            << "/dev/zero ist keine gewöhnliche Datei";
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const CliRun refused = run(args);
        QCOMPARE(refused.exitCode, exitCode);
        QVERIFY2(refused.err.contains(error), qPrintable(refused.err));
    }

    void exportsQueryResults_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::addRow("cdf") << "cdf"
                             << "t.cdf";
        QTest::addRow("fixed") << "fixed"
                               << "t.txt";
        QTest::addRow("xlsx") << "xlsx"
                              << "t.xlsx";
    }

    void exportsQueryResults()
    {
        QFETCH(QString, format);
        QFETCH(QString, file);
        // The query keeps T_Nr below 925, so 910 and 920 are written and the summary reports 2
        // rows; only the cdf output is compared byte for byte, the other formats must just be
        // non-empty.
        const QString path = m_root.filePath(file);
        const CliRun exported =
            run({"export", "--query", "select T_Nr, T_Match from Taetig where T_Nr < 925 order by T_Nr", "--format",
                 format, "--out", path});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, "2 Zeilen geschrieben\n");
        QVERIFY(QFile(path).size() > 0);
        if (format == "cdf") {
            QFile cdf(path);
            QVERIFY(cdf.open(QIODevice::ReadOnly));
            QCOMPARE(cdf.readAll(), QByteArray("910;Unterhaltsreinigung;\r\n920;Glasreinigung;\r\n"));
        }
    }

    void sqlAndCdfExportWriteValuesAlike()
    {
        // One column of each type; the second row holds only nulls, so both commands are compared
        // on missing values as well.
        QCOMPARE(run({"exec", "create table Gemischt (Nr INTEGER, Tag DATE, Zeit DATETIME, Uhr TIME, Ja BOOLEAN, "
                              "Betrag MONEY, Name VARCHAR(20), Notiz TEXT(50))"})
                     .exitCode,
                 0);
        QCOMPARE(run({"exec", "insert into Gemischt values (-7, '2024-02-29', '2025-04-03 14:30:00', '07:05:00', 1, "
                              "-0.5, 'Weiß €', 'weg'), (null, null, null, null, null, null, null, null)"})
                     .exitCode,
                 0);
        const QString query = "select * from Gemischt order by Nr";
        QCOMPARE(run({"sql", query, "--out", m_root.filePath("sql.cdf")}).exitCode, 0);
        // The same query goes through sql --out and through export as cdf, so the two files can be
        // compared.
        QCOMPARE(run({"export", "--query", query, "--format", "cdf", "--out", m_root.filePath("export.cdf")}).exitCode,
                 0);
        // The null row sorts first and writes its boolean as N; dates come out as day.month.year,
        // the date-time without seconds, money with a decimal comma, and each non-ASCII character
        // of the name as a single byte.
        QFile sql(m_root.filePath("sql.cdf"));
        QFile exported(m_root.filePath("export.cdf"));
        QVERIFY(sql.open(QIODevice::ReadOnly) && exported.open(QIODevice::ReadOnly));
        // Both write every value the same way; only the query prints the memo column the export leaves out.
        QCOMPARE(sql.readAll(),
                 QByteArray(";;;;N;;;;\r\n-7;29.02.2024;03.04.2025 14:30;07:05;J;-0,5;Wei\xDF \x80;weg;\r\n"));
        QCOMPARE(exported.readAll(),
                 QByteArray(";;;;N;;;\r\n-7;29.02.2024;03.04.2025 14:30;07:05;J;-0,5;Wei\xDF \x80;\r\n"));
    }

    void exportRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // A missing and an unknown format get the same usage text and exit code 2.
        const QString missing = "Abfrage, Format (cdf, xlsx, fixed) und Ausgabedatei angeben";
        QTest::addRow("no format") << QStringList{"export", "--query", "select * from Taetig", "--out", "x"} << 2
                                   << missing;
        QTest::addRow("unknown format") << QStringList{"export", "--query", "select * from Taetig", "--format", "pdf",
                                                       "--out",  "x"}
                                        << 2 << missing;
        // A statement that changes data is refused with a read-only error and exit code 1.
        QTest::addRow("a change is no query")
            << QStringList{"export", "--query", "delete from Taetig", "--format", "cdf", "--out", "/tmp/x.cdf"} << 1
            << "readonly";
        QTest::addRow("unwritable file") << QStringList{"export", "--query", "select * from Taetig", "--format",
                                                        "cdf",    "--out",   "/nix/da/x.cdf"}
                                         << 1 << "Die Datei /nix/da/x.cdf kann nicht geschrieben werden:";
    }

    void exportRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const CliRun refused = run(args);
        QCOMPARE(refused.exitCode, exitCode);
        QVERIFY2(refused.err.contains(error), qPrintable(refused.err));
        // Whatever was refused, Taetig still holds the three imported rows.
        QCOMPARE(run({"sql", "select count(*) from Taetig"}).out, "3;\r\n");
    }

    void helpNamesTheKinds()
    {
        const CliRun help = run({"import", "--help"});
        QCOMPARE(help.exitCode, 0);
        // The import help lists the three kinds with their options and exits 0.
        QVERIFY(help.out.contains("import sites|staff|activities [--file DATEI] [--definition DATEI]"));
    }

private:
    CliRun run(const QStringList &args)
    {
        // Every call names this test's root, so all slots work on the client made in initTestCase.
        return tekvora::test::runCli(QStringList{"--root", m_root.path()} + args,
                                     tekvora::test::isolatedEnvironment(m_root.path()));
    }

    // Overwrites the file; a failed open is reported by QVERIFY, which returns from this helper,
    // not from the calling slot.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Lives as long as the test object, so the client persists across all slots and is removed
    // only at the end.
    QTemporaryDir m_root;
};

QTEST_GUILESS_MAIN(TestImexCommands)
#include "TestImexCommands.moc"
