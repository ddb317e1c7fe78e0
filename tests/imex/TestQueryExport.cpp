/*
 * Exports SQL query results through imex::exportQuery in three formats. The CDF and fixed-width
 * files are compared with the expected bytes, and the Excel workbook is checked by reading it back
 * with Python's openpyxl. initTestCase fills the shared temporary store once: two Personal rows,
 * one Objekte row, and a Formen table with one column per declared type. Each test exports into
 * the shared temporary directory, then checks the returned row count and the file contents. The
 * refusal and failure tests also check that nothing is created, changed or left over.
 */
#include "db/SqlHelpers.h"
#include "imex/QueryExport.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

/// A query's result written as CDF, fixed-width text and Excel workbook, each read back.
class TestQueryExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cdfWritesEveryRowFromTheFirst();
    void fixedWidthPadsAndCutsEachField();
    void everyValueShapeKeepsItsText_data();
    void everyValueShapeKeepsItsText();
    void xlsxReadsBackWithTypes();
    void refusesAllButOneQuery_data();
    void refusesAllButOneQuery();
    void failuresLeaveTheFileAlone_data();
    void failuresLeaveTheFileAlone();

private:
    // Runs one export with a progress sink that nobody watches; the result carries either the row
    // count or the error text.
    app::Result<qint64> exportTo(const QString &sql, imex::ExportFormat format, const QString &path);
    // Yields "(missing)" when the file cannot be opened, so an absent file never compares equal to
    // an expected empty one.
    static QByteArray contentOf(const QString &path);

    // Filled once in initTestCase; every test reads the same rows, and refusesAllButOneQuery
    // checks that they survive.
    test::TempDatabase m_db;
    QTemporaryDir m_out;
};

void TestQueryExport::initTestCase()
{
    // The name holds the CDF separator ';', and P_Aktiv and P_Eintritt are given as text, so the
    // export has to turn them into J and a German date.
    QVERIFY(db::execute("insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv, P_Eintritt, P_Kinder, P_Bruttolohn, "
                        "P_Memo) values (1, 12, 'Müller; Weiß', 'true', '01.02.2024', 1.5, 2500.5, 'Notiz')",
                        m_db.database()));
    // Longer than 30 characters, so the fixed-width export cuts it at the P_Name1 width; the
    // columns left unset here must come out empty.
    QVERIFY(db::execute("insert into Personal (P_ID, P_Nr, P_Name1, P_Aktiv) values (2, 1234567, "
                        "'Ein sehr langer Name, länger als dreißig', 'false')",
                        m_db.database()));
    // O_Match holds a CR LF pair, which the fixed-width export must keep on one line.
    QVERIFY(db::execute("insert into Objekte (O_ID, O_Nr, O_Match, O_Lastaccess) values (1, 5, 'Zeile\r\nzwei', "
                        "'03.04.2025 14:30')",
                        m_db.database()));
    // One column of each type, filled with the shapes a store may hold: typical, null, extreme and values
    // of another storage class than the column declares.
    QVERIFY(db::execute(
        "create table Formen (Zeile INTEGER, Nr INTEGER, Klein SMALLINT, Zahl FLOAT, Betrag MONEY, Ja BOOLEAN, "
        "Tag DATE, Zeitpunkt DATETIME, Uhr TIME, Name VARCHAR(12), Notiz TEXT(200), "
        "Formatiert RICHTEXT(200), Bild BLOB)",
        m_db.database()));
    // Zeile numbers the rows so the export can order by it. Row 5 puts a fraction into the
    // SMALLINT, and row 6 puts texts into number, date and time columns and a number into the
    // VARCHAR.
    const QStringList rows = {
        "1, 12, -3, 1.5, 2500.5, 1, '2024-02-01', '2025-04-03 14:30:00', '07:05:00', 'Müller; Weiß €', "
        "'Notiz', '{\\rtf1}', x'00ff'",
        "2, null, null, null, null, null, null, null, null, null, null, null, null",
        "3, -2147483648, 32767, -1234567.891, -0.01, 0, '1899-12-30', '2026-02-28 00:00:00', '23:59:59', "
        "'Zeile\r\nzwei\tdrei', '', '', x''",
        "4, 2147483647, -32768, 1e20, 1234567890123.45, 1, '9999-12-31', '2025-04-03 00:00:30', '00:00:00', "
        "'', 'a;b', 'c', x'41'",
        "5, 5000000000, 12.7, 3, 0.1, 'true', 'kein Datum', '2025-04-03', '07:05', 'Ein sehr langer Name', "
        "null, null, null",
        "6, 'abc', '12', '1,5', 'x', 'false', '2024-2-1', '03.04.2025 14:30', '7:5', 42, null, null, null",
        "7, 0, 0, 1e-7, -1e-300, 2, '2024-02-29', '2024-02-29 23:59:59', '12:00:01', 'Ærø ½ – „“', null, null, null",
    };
    for (const QString &row : rows)
        QVERIFY(db::execute("insert into Formen values (" + row + ")", m_db.database()));
}

app::Result<qint64> TestQueryExport::exportTo(const QString &sql, imex::ExportFormat format, const QString &path)
{
    app::ProgressSink quiet;
    return imex::exportQuery(sql, format, path, m_db.database(), quiet);
}

QByteArray TestQueryExport::contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void TestQueryExport::cdfWritesEveryRowFromTheFirst()
{
    const QString path = m_out.filePath("Personal.cdf");
    const QString sql = "select P_Nr as Nr, P_Name1, P_Aktiv, P_Eintritt, P_Kinder, P_Memo from Personal order by P_Nr";
    // Every field, the last included, is followed by ';' and nothing is quoted, so the ';' inside
    // the name goes out as is. 'true' and 'false' become J and N, and the decimal point becomes a
    // comma. Text is written one byte per character, and each line ends in CR LF. There is no
    // header line, and P_Memo gets no field at all.
    const QByteArray expected = "12;M\xFCller; Wei\xDF;J;01.02.2024;1,5;\r\n"
                                "1234567;Ein sehr langer Name, l\xE4nger als drei\xDFig;N;;;\r\n";
    QCOMPARE(exportTo(sql, imex::ExportFormat::Cdf, path).value(), 2);
    QCOMPARE(contentOf(path), expected);
    // A second export writes the same again instead of an empty file.
    QCOMPARE(exportTo(sql, imex::ExportFormat::Cdf, path).value(), 2);
    QCOMPARE(contentOf(path), expected);
    // A query without matches still succeeds with 0 rows and replaces the earlier file with an
    // empty one.
    QCOMPARE(exportTo("select P_Nr, 1 + 1 from Personal where P_Nr < 0", imex::ExportFormat::Cdf, path).value(), 0);
    QCOMPARE(contentOf(path), QByteArray());
}

void TestQueryExport::fixedWidthPadsAndCutsEachField()
{
    const QString path = m_out.filePath("Personal.txt");
    // P_Memo is selected but gets no field in either file.
    QCOMPARE(exportTo("select P_Nr, P_Name1, P_Aktiv, P_Eintritt, P_Bruttolohn, P_Memo from Personal order by P_Nr",
                      imex::ExportFormat::Fixed, path)
                 .value(),
             2);
    // Numbers are right-aligned and texts left-aligned in their widths. The second name is cut at
    // 30 characters, and its null date and amount become blanks.
    QCOMPARE(contentOf(path), QByteArray("         12M\xFCller; Wei\xDF                  J01.02.2024"
                                         "              2500,5\r\n"
                                         "    1234567Ein sehr langer Name, l\xE4nger aN                    "
                                         "          \r\n"));
    // The layout file sits beside the data file, named from its stem plus "_Felder.txt". It gives
    // each field's 1-based start and length; each start is the previous start plus its length,
    // e.g. 12 + 30 = 42 for P_Aktiv.
    QCOMPARE(contentOf(m_out.filePath("Personal_Felder.txt")), QByteArray("Feldname        Beginn   L\xE4nge\r\n"
                                                                          "P_Nr                 1      11\r\n"
                                                                          "P_Name1             12      30\r\n"
                                                                          "P_Aktiv             42       1\r\n"
                                                                          "P_Eintritt          43      10\r\n"
                                                                          "P_Bruttolohn        53      20\r\n"));
    const QString sites = m_out.filePath("Objekte.txt");
    QCOMPARE(exportTo("select O_Match, O_Lastaccess from Objekte", imex::ExportFormat::Fixed, sites).value(), 1);
    // CR and LF each become one blank, so the text stays on one line.
    QCOMPARE(contentOf(sites), QByteArray("Zeile  zwei                             03.04.2025 14:30\r\n"));
}

void TestQueryExport::everyValueShapeKeepsItsText_data()
{
    QTest::addColumn<int>("format");
    // Both rows select all Formen columns plus two computed ones; the TEXT, RICHTEXT and BLOB
    // columns appear in neither output.
    QTest::addColumn<QByteArray>("expected");
    // Row 3's name goes out with its raw CR LF and tab, so it splits the CDF line, and a null
    // BOOLEAN prints N. TIME and DATETIME drop seconds, and a DATETIME at exact midnight prints
    // only its date. Values not readable as their column type, like 'kein Datum' or 'abc', print
    // empty or 0, and 12.7 in the SMALLINT rounds to 13.
    QTest::addRow("cdf")
        << int(imex::ExportFormat::Cdf)
        << QByteArray(
               "1;12;-3;1,5;2500,5;J;01.02.2024;03.04.2025 14:30;07:05;M\xFCller; Wei\xDF \x80;24;0,75;\r\n"
               "2;;;;;N;;;;;;;\r\n"
               "3;-2147483648;32767;-1234567,891;-0,01;N;30.12.1899;28.02.2026;23:59;Zeile\r\n"
               "zwei\tdrei;-4294967296;-617283,9455;\r\n"
               "4;2147483647;-32768;1E20;1234567890123,45;J;31.12.9999;03.04.2025 00:00;00:00;;4294967294;5E19;\r\n"
               "5;5000000000;13;3;0,1;J;;03.04.2025;07:05;Ein sehr langer Name;10000000000;1,5;\r\n"
               "6;0;12;0;0;N;;;;42;0;0;\r\n"
               "7;0;0;1E-07;-1E-300;J;29.02.2024;29.02.2024 23:59;12:00;\xC6r\xF8 \xBD \x96 \x84\x93;0;5E-08;\r\n");
    // Every field has a fixed width and text is cut to it; e.g. the 12-character VARCHAR keeps
    // "Müller; Weiß" and drops the euro sign. CR, LF and tab in row 3 each become one blank.
    QTest::addRow("fixed")
        << int(imex::ExportFormat::Fixed)
        << QByteArray("          1         12    -3                 1,5              2500,5J01.02."
                      "202403.04.2025 14:3007:05M\xFCller; Wei\xDF         24                0,75\r\n"
                      "          2                                                         N      "
                      "                                                                    \r\n"
                      "          3-2147483648 32767        -1234567,891               -0,01N30.12."
                      "189928.02.2026      23:59Zeile  zwei -4294967296        -617283,9455\r\n"
                      "          4 2147483647-32768                1E20    1234567890123,45J31.12."
                      "999903.04.2025 00:0000:00             4294967294                5E19\r\n"
                      "          5 5000000000    13                   3                 0,1J      "
                      "    03.04.2025      07:05Ein sehr lan10000000000                 1,5\r\n"
                      "          6          0    12                   0                   0N      "
                      "                         42                    0                   0\r\n"
                      "          7          0     0               1E-07             -1E-300J29.02."
                      "202429.02.2024 23:5912:00\xC6r\xF8 \xBD \x96 \x84\x93            0               5E-08\r\n");
}

void TestQueryExport::everyValueShapeKeepsItsText()
{
    QFETCH(int, format);
    QFETCH(QByteArray, expected);
    // The path has no suffix, so the format argument alone picks the output; each data row
    // overwrites the same file.
    const QString path = m_out.filePath("Formen");
    QCOMPARE(
        exportTo("select *, Nr * 2, Zahl / 2 as Haelfte from Formen order by Zeile", imex::ExportFormat(format), path)
            .value(),
        7);
    QCOMPARE(contentOf(path), expected);
}

void TestQueryExport::xlsxReadsBackWithTypes()
{
    // Debian's own Python, which python3-openpyxl installs into.
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // Skips instead of failing where openpyxl is not installed.
    if (QProcess::execute(python, {"-c", "import openpyxl"}) != 0)
        QSKIP("python3 with openpyxl (Debian python3-openpyxl) is missing, so the workbook cannot be read back");
    const QString path = m_out.filePath("Personal.xlsx");
    QCOMPARE(exportTo("select P_Nr, P_Name1, P_Aktiv, P_Eintritt, P_Kinder, P_Bruttolohn, P_Memo from Personal "
                      "order by P_Nr",
                      imex::ExportFormat::Xlsx, path)
                 .value(),
             2);
    // O_Lastaccess holds German-style text, and 5 × 1000000000 exceeds 32 bits; both must come
    // back typed, as datetime and int.
    QCOMPARE(exportTo("select O_Lastaccess, O_Nr * 1000000000 as Gross from Objekte", imex::ExportFormat::Xlsx,
                      m_out.filePath("O.xlsx"))
                 .value(),
             1);
    // Each cell as "type:value", so numbers, dates and texts are told apart.
    const QString reader = "import openpyxl, sys\n"
                           "for name in sys.argv[1:]:\n"
                           "    ws = openpyxl.load_workbook(name).active\n"
                           "    print(ws.freeze_panes, ws['A1'].font.b, int(ws.column_dimensions['A'].width))\n"
                           "    for row in ws.iter_rows(values_only=True):\n"
                           "        print('|'.join(type(v).__name__ + ':' + str(v) for v in row))\n";
    // Prints each sheet's frozen panes, the bold flag of A1 and column A's width before the cells;
    // the expectations require the panes frozen at A2 and a bold header.
    QProcess readBack;
    readBack.start(python, {"-c", reader, path, m_out.filePath("O.xlsx")});
    QVERIFY(readBack.waitForFinished(30000));
    QCOMPARE(readBack.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(readBack.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Unlike the text formats, the workbook keeps P_Memo, and nulls become empty cells read back
    // as None.
    QCOMPARE(lines,
             QStringList({"A2 True 9",
                          "str:P_Nr|str:P_Name1|str:P_Aktiv|str:P_Eintritt|str:P_Kinder|str:P_Bruttolohn|str:P_Memo",
                          "int:12|str:Müller; Weiß|str:J|datetime:2024-02-01 00:00:00|float:1.5|float:2500.5|str:Notiz",
                          "int:1234567|str:Ein sehr langer Name, länger als dreißig|str:N|NoneType:None|"
                          "NoneType:None|NoneType:None|NoneType:None",
                          "A2 True 18", "str:O_Lastaccess|str:Gross", "datetime:2025-04-03 14:30:00|int:5000000000"}));
}

void TestQueryExport::refusesAllButOneQuery_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    // Statements that write must be refused, even those that return rows, with an error containing
    // "readonly".
    QTest::addRow("delete") << "delete from Personal"
                            << "readonly";
    QTest::addRow("insert returning") << "insert into Personal (P_ID, P_Nr) values (9, 9) returning P_ID"
                                      << "readonly";
    // Sets SQLite's query_only off; since this statement yields no rows, it is refused with the
    // no-records message.
    QTest::addRow("no result") << "pragma query_only = 0"
                               << "Die Anweisung liefert keine Datensätze.";
    // A second statement after the query is refused rather than run.
    QTest::addRow("a change after the query") << "select P_Nr from Personal; delete from Personal"
                                              << "Es kann nur eine Anweisung auf einmal ausgeführt werden.";
}

void TestQueryExport::refusesAllButOneQuery()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    const QString path = m_out.filePath("verweigert.cdf");
    const app::Result<qint64> refused = exportTo(sql, imex::ExportFormat::Cdf, path);
    QVERIFY(!refused);
    QVERIFY2(refused.errorText().contains(message), qPrintable(refused.errorText()));
    // A refused export creates no file and leaves both Personal rows in place.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(db::lookupInt("select count(*) as n from Personal", "n", -1, m_db.database()).value(), 2);
    // The store takes changes again afterwards.
    QVERIFY(db::execute("update Personal set P_Kinder = P_Kinder", m_db.database()));
}

void TestQueryExport::failuresLeaveTheFileAlone_data()
{
    QTest::addColumn<int>("format");
    QTest::addRow("cdf") << int(imex::ExportFormat::Cdf);
    QTest::addRow("fixed") << int(imex::ExportFormat::Fixed);
    QTest::addRow("xlsx") << int(imex::ExportFormat::Xlsx);
}

void TestQueryExport::failuresLeaveTheFileAlone()
{
    QFETCH(int, format);
    // Pre-filled with "alt" so each failure can be shown not to touch an existing target.
    const QString path = m_out.filePath("bleibt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("alt");
    file.close();
    // An unknown column makes the query fail, and the error must name the column.
    const app::Result<qint64> badQuery = exportTo("select Nix from Personal", imex::ExportFormat(format), path);
    QVERIFY(!badQuery);
    QVERIFY2(badQuery.errorText().contains("Nix"), qPrintable(badQuery.errorText()));
    // A directory that does not exist makes the write fail; the error must start with "Die Datei"
    // followed by the path.
    const app::Result<qint64> badPath =
        exportTo("select P_Nr from Personal", imex::ExportFormat(format), m_out.filePath("nicht/da/x"));
    QVERIFY(!badPath);
    QVERIFY2(badPath.errorText().startsWith("Die Datei " + m_out.filePath("nicht/da/x")),
             qPrintable(badPath.errorText()));
    QCOMPARE(contentOf(path), QByteArray("alt"));
    // Neither failure may leave a file with ".part" in its name behind, hidden files included.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden).filter(".part"), QStringList());
}

QTEST_GUILESS_MAIN(TestQueryExport)
#include "TestQueryExport.moc"
