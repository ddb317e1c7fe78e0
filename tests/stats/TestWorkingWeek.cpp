/*
 * Drives the command-line program end to end against a temporary data root. The first test
 * function creates the database and its master records, the next writes and posts a week of scan
 * lines, and the rest read that week back through the stats and print stats commands. Stats output
 * is semicolon-separated, with a header row first and a "Summe" footer last; the print layout is
 * tab-separated, with one printed element per line. The slots share the posted data, so they rely
 * on QtTest running private slots in declaration order.
 */
#include "PrintedHours.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

/// A crew's working week from the scan file to the statistics, through tekvora-cli only:
/// scan process, scan check, scan post, then stats for the week.
///
/// Crew: 101 Becker, 102 Yilmaz, 103 Schulz. Sites: 11 Rathaus, 12 Schule, 13 Klinik, 14 Bahnhof.
/// Activities: 1 Unterhaltsreinigung, 2 Glasreinigung. The scanner is not bound to a person, so
/// only the staff badges make people present; an activity card gives the activity to everybody
/// idle, a new site (or "MD1000") ends every presence and activity.
///
/// Hand computation, hours per visit (persons × hours of presence = "Dauer MA", activity alike):
///
///   day        site  visit          Dauer  Dauer MA              Dauer Tät.
///   Mo 07.12.  11    06:00-09:30    3,50   3 × 3,50 = 10,50      TN1 10,50
///   Mo 07.12.  12    09:30-12:00    2,50   3 × 2,50 =  7,50      TN2  7,50
///   Di 08.12.  13    07:00-12:00    5,00   4,00 (103 leaves at 11:00) + 2 × 5,00 = 14,00   TN1 14,00
///   Mi 09.12.  14    06:00-10:00    4,00   2 × (2,00 + 2,00) = 8,00   TN1 4,00 + TN2 4,00 (card switch 08:00)
///   Mi 09.12.  11    10:00-13:00    3,00   3 × 3,00 =  9,00      TN1  9,00 (103 joins at 10:00)
///   Do 10.12.  14    22:00-01:30    3,50   3 × 3,50 = 10,50      TN2 10,50 (across midnight)
///   Fr 11.12.  12    08:00-10:15    2,25   3 × 2,25 =  6,75      TN1  6,75
///   week                           23,75                66,25             66,25
///
///   per site:      11: 6,50 / 19,50    12: 4,75 / 14,25    13: 5,00 / 14,00    14: 7,50 / 18,50
///   per person:    101: 3,5+2,5 + 5 + 2+2+3 + 3,5 + 2,25 = 23,75;   102: 23,75;
///                  103: 3,5+2,5 + 4 + 3 + 3,5 + 2,25 = 18,75;       together 66,25
///   per activity:  TN1: 10,5 + 14 + 4 + 9 + 6,75 = 44,25;   TN2: 7,5 + 4 + 10,5 = 22,00
class TestWorkingWeek : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the test functions; a failure here skips them all.
    void initTestCase();
    void scanFileIsPosted();
    void statistics_data();
    void statistics();
    void nightShiftCountsInItsStartWeek();
    void reportTotalsAreTheSumOfTheirLines_data();
    void reportTotalsAreTheSumOfTheirLines();
    void printStatsFilterIsAConditionOnTheTable();
    void printStatsRefusesBadCalls_data();
    void printStatsRefusesBadCalls();

private:
    using Run = tekvora::test::CliRun;
    // Every run gets --root with the temporary directory, so all commands share the data that init
    // created.
    Run cli(const QStringList &args) const;
    QStringList stats(const QStringList &args) const;
    QMap<QString, QStringList> printed(const QStringList &args) const;

    // Holds the data root for the whole test case; the directory is removed when the test object
    // is destroyed.
    QTemporaryDir m_root;
};

using HourSums = QMap<QString, double>;

namespace {

// The Monday-to-Friday period of the scan lines, appended to most stats and print calls.
const QStringList kWeek{"--from", "07.12.2026", "--to", "11.12.2026"};

// The scan lines of the week; "SC_ID:" first, as the scanner delivers them.
const char *const kScanLines[] = {
    "SC_ID:00004711",
    // Monday: Rathaus, then Schule with the glass cards.
    "07.12.2026 06:00 ON11",
    "07.12.2026 06:00 MA101",
    "07.12.2026 06:00 MA102",
    "07.12.2026 06:00 MA103",
    "07.12.2026 06:00 TN1",
    "07.12.2026 09:30 ON12",
    "07.12.2026 09:30 TN2",
    "07.12.2026 12:00 MD1000",
    // Tuesday: Klinik; 103 leaves at 11:00.
    "08.12.2026 07:00 ON13",
    "08.12.2026 07:00 MA101",
    "08.12.2026 07:00 MA102",
    "08.12.2026 07:00 MA103",
    "08.12.2026 07:00 TN1",
    "08.12.2026 11:00 MA103",
    "08.12.2026 12:00 MD1001",
    // Wednesday: two at the Bahnhof switch cards at 08:00; at the Rathaus 103 joins.
    "09.12.2026 06:00 ON14",
    "09.12.2026 06:00 MA101",
    "09.12.2026 06:00 MA102",
    "09.12.2026 06:00 TN1",
    "09.12.2026 08:00 TN2",
    "09.12.2026 10:00 ON11",
    "09.12.2026 10:00 MA103",
    "09.12.2026 10:00 TN1",
    "09.12.2026 13:00 MD1000",
    // Thursday night: Bahnhof until 01:30 on Friday.
    "10.12.2026 22:00 ON14",
    "10.12.2026 22:00 MA101",
    "10.12.2026 22:00 MA102",
    "10.12.2026 22:00 MA103",
    "10.12.2026 22:00 TN2",
    "11.12.2026 01:30 MD1000",
    // Friday: Schule.
    "11.12.2026 08:00 ON12",
    "11.12.2026 08:00 MA101",
    "11.12.2026 08:00 MA102",
    "11.12.2026 08:00 MA103",
    "11.12.2026 08:00 TN1",
    "11.12.2026 10:15 MD1000",
};

double hours(const QString &text)
{
    // Turns "3,50 Std" into 3.5 by dropping the unit, switching the decimal comma to a dot and
    // parsing. Text that still fails to parse counts as 0.
    return QString(text).remove(QStringLiteral(" Std")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Sums of one duration column per key column over the CDF rows (header and "Summe" left out).
HourSums sumsBy(const QStringList &lines, int keyColumn, int hoursColumn)
{
    HourSums sums;
    // mid(1, size - 2) keeps the rows between header and footer: five lines give rows 1 to 3. Rows
    // with the same key add up, so a site visited twice sums both visits.
    for (const QString &line : lines.mid(1, lines.size() - 2)) {
        const QStringList fields = line.split(QLatin1Char(';'));
        sums[fields.at(keyColumn)] += hours(fields.at(hoursColumn));
    }
    return sums;
}

} // namespace

TestWorkingWeek::Run TestWorkingWeek::cli(const QStringList &args) const
{
    // The root option is placed before the command and its arguments.
    return tekvora::test::runCli(QStringList{"--root", m_root.path()} + args);
}

QStringList TestWorkingWeek::stats(const QStringList &args) const
{
    const Run run = cli(QStringList{"stats"} + args);
    // A failed run is only logged as a warning with its error text; the empty or partial line list
    // then fails the caller's checks.
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    // Stats ends lines with CRLF; skipping empty parts drops the piece after the last line end.
    return run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QMap<QString, QStringList> TestWorkingWeek::printed(const QStringList &args) const
{
    const Run run = cli(QStringList{"print", "stats"} + args + QStringList{"--layout"});
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    // Page, element, kind, left, top, width, height, text.
    QMap<QString, QStringList> texts;
    // An element name repeats once per printed line, so its texts keep output order under one key.
    // value() gives an empty string for a missing field instead of failing.
    for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        texts[fields.value(1)] << fields.value(7);
    }
    return texts;
}

void TestWorkingWeek::initTestCase()
{
    QVERIFY(m_root.isValid());
    // init must create the database file before the inserts below can open it.
    const Run init = cli({"init"});
    QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    {
        // A named connection keeps this setup apart from the default one. The block ends before
        // removeDatabase so that db and query are destroyed first; otherwise Qt warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "week-setup");
        db.setDatabaseName(QDir(m_root.path()).filePath("Data0001/Tekvora.sqlite"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // These are the master records the scan lines refer to: four sites, three staff, two
        // activities and the scanner whose ID appears in the SC_ID line, with binding 0.
        for (const char *sql : {
                 "INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Aktiv) VALUES (1, 11, 'Rathaus', 1), (2, 12, 'Schule', "
                 "1),"
                 " (3, 13, 'Klinik', 1), (4, 14, 'Bahnhof', 1)",
                 "INSERT INTO Personal (P_ID, P_Nr, P_Match, P_Name1) VALUES (1, 101, 'Becker', 'Becker'),"
                 " (2, 102, 'Yilmaz', 'Yilmaz'), (3, 103, 'Schulz', 'Schulz')",
                 "INSERT INTO Taetig (T_ID, T_Nr, T_Match) VALUES (1, 1, 'Unterhaltsreinigung'), (2, 2, "
                 "'Glasreinigung')",
                 "INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Bindung) VALUES (1, 1, 4711, 0)",
             })
            QVERIFY2(query.exec(QString::fromLatin1(sql)), qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase("week-setup");
}

void TestWorkingWeek::scanFileIsPosted()
{
    const QString path = m_root.filePath("Woche50.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const char *line : kScanLines)
        file.write(QByteArray(line) + "\r\n");
    file.close();

    Run run = cli({"--yes", "scan", "process", "--file", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // 36 is the number of dated lines in kScanLines, which leaves out the SC_ID line.
    QVERIFY2(run.out.contains("Barcodes: 36  Geräte-ID: 00004711  Datensätze: 51"), qPrintable(run.out));
    run = cli({"scan", "check"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    run = cli({"scan", "post"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // Every record knew its site, person or activity: nothing stays behind.
    run = cli({"sql", "select count(*) from Scanimp"});
    QCOMPARE(run.out, QString("0;\r\n"));
}

void TestWorkingWeek::statistics_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<int>("hoursColumn");
    QTest::addColumn<HourSums>("expected");
    QTest::addColumn<QString>("footer");

    // In view 1, column 1 is the site number, column 5 a visit's duration and column 6 its person
    // hours. The footer repeats the week totals of 23,75 and 66,25.
    QTest::addRow("visit hours per site")
        << (QStringList{"--view", "1"} + kWeek) << 1 << 5
        << HourSums{{"11", 6.5}, {"12", 4.75}, {"13", 5.0}, {"14", 7.5}} << "Summe;;;;;23,75 Std;66,25 Std;66,25 Std;";
    QTest::addRow("person hours per site") << (QStringList{"--view", "1"} + kWeek) << 1 << 6
                                           << HourSums{{"11", 19.5}, {"12", 14.25}, {"13", 14.0}, {"14", 18.5}}
                                           << "Summe;;;;;23,75 Std;66,25 Std;66,25 Std;";
    // In view 2, column 1 is the person number and column 5 the presence hours.
    QTest::addRow("hours per person") << (QStringList{"--view", "2"} + kWeek) << 1 << 5
                                      << HourSums{{"101", 23.75}, {"102", 23.75}, {"103", 18.75}}
                                      << "Summe;;;;;66,25 Std;;;;66,25 Std;;";
    // In view 3 with --hhmm, the key is column 0 and durations read "h:mm Std", so 66,25 hours
    // print as 66:15.
    QTest::addRow("hours per activity, hh:mm") << (QStringList{"--view", "3", "--hhmm"} + kWeek) << 0 << 4
                                               << HourSums{{"1", 44.25}, {"2", 22.0}} << "Summe;;;;66:15 Std;;;";
}

void TestWorkingWeek::statistics()
{
    QFETCH(QStringList, args);
    QFETCH(int, keyColumn);
    QFETCH(int, hoursColumn);
    QFETCH(HourSums, expected);
    QFETCH(QString, footer);

    const QStringList lines = stats(args);
    // Header, footer and at least one data row.
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.last(), footer);
    if (args.contains("--hhmm")) {
        // "h:mm" back to hours for the comparison.
        HourSums sums;
        for (const QString &line : lines.mid(1, lines.size() - 2)) {
            const QStringList fields = line.split(QLatin1Char(';'));
            const QStringList hm = QString(fields.at(hoursColumn)).remove(" Std").split(':');
            // "66:15 Std" becomes 66 + 15/60 = 66.25. All expected values are quarter hours, which
            // a double holds exactly, so the map comparison can be exact.
            sums[fields.at(keyColumn)] += hm.at(0).toInt() + hm.at(1).toInt() / 60.0;
        }
        QCOMPARE(sums, expected);
    } else {
        QCOMPARE(sumsBy(lines, keyColumn, hoursColumn), expected);
    }
}

void TestWorkingWeek::nightShiftCountsInItsStartWeek()
{
    // Thursday's visit ends on Friday and belongs to Thursday; Friday alone shows only the Schule.
    QStringList lines = stats(QStringList{"--view", "1"} + kWeek);
    // The night visit runs from 22:00 to 01:30 the next day, is dated on its start day and counts
    // 3,50 hours.
    QVERIFY(lines.contains("10.12.2026;14;Bahnhof;10.12.2026 22:00;11.12.2026 01:30;3,50 Std;10,50 Std;10,50 Std;"));
    // A period of Friday alone leaves out the night visit that ends on Friday morning.
    lines = stats({"--view", "1", "--from", "11.12.2026", "--to", "11.12.2026"});
    QCOMPARE(lines.mid(1),
             QStringList({"11.12.2026;12;Schule;11.12.2026 08:00;11.12.2026 10:15;2,25 Std;6,75 Std;6,75 Std;",
                          "Summe;;;;;2,25 Std;6,75 Std;6,75 Std;"}));
    lines = stats({"--view", "2", "--from", "10.12.2026", "--to", "10.12.2026"});
    // View 2 splits the same night by person: person 103's line carries activity 2, site 14 and
    // the full 3,50 hours.
    QVERIFY(lines.contains("10.12.2026;103;Schulz;10.12.2026 22:00;11.12.2026 01:30;3,50 Std;2;10.12.2026 "
                           "22:00;11.12.2026 01:30;3,50 Std;14;"));
    QCOMPARE(lines.last(), QString("Summe;;;;;10,50 Std;;;;10,50 Std;;"));
}

void TestWorkingWeek::reportTotalsAreTheSumOfTheirLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lineElement");
    QTest::addColumn<QString>("totalElement");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("footerColumn");

    // One printed report: the element whose texts are the per-line hours, the element holding its
    // total, that total with decimals and in h:mm, and the stats footer column to cross-check, or
    // -1 for none.
    struct Report
    {
        const char *name;
        QStringList args;
        const char *lineElement;
        const char *totalElement;
        const char *decimalTotal;
        const char *hourMinuteTotal;
        int footerColumn; ///< of the view's "Summe" line over the same rows
    };
    const QList<Report> reports{
        {"site stays with activities",
         {"--view", "1", "--form", "95000"},
         "QRDBTextDauer",
         "QRExprSummeObjekte",
         "23,75 Std",
         "23:45 Std",
         5},
        {"activity times per visit",
         {"--view", "1", "--form", "95000"},
         "QRDBTextDauerJob",
         "QRExprSummeZeilen",
         "66,25 Std",
         "66:15 Std",
         7},
        {"site stays with staff",
         {"--view", "1", "--form", "95100"},
         "QRDBTextDauer",
         "QRExprSummeObjekte",
         "23,75 Std",
         "23:45 Std",
         5},
        {"person times per visit",
         {"--view", "1", "--form", "95100"},
         "QRDBTextDauerPers",
         "QRExprSummeZeilen",
         "66,25 Std",
         "66:15 Std",
         6},
        {"staff presence",
         {"--view", "2", "--form", "94000"},
         "QRDBTextDauerPers",
         "QRExprSummePers",
         "66,25 Std",
         "66:15 Std",
         5},
        {"staff activity times",
         {"--view", "2", "--form", "94000"},
         "QRDBTextDauerJob",
         "QRExprSummeJob",
         "66,25 Std",
         "66:15 Std",
         9},
        {"one employee's times",
         {"--view", "2", "--form", "94100", "--person", "101"},
         "QRDBTextDauerPers",
         "QRExprSummePers",
         "23,75 Std",
         "23:45 Std",
         -1},
        {"one employee's day: presence",
         {"--view", "2", "--form", "94200", "--person", "101", "--date", "09.12.2026"},
         "QRDBTextDauerPers",
         "QRExprSummeMA",
         "7,00 Std",
         "7:00 Std",
         -1},
        {"one employee's day: site stays",
         {"--view", "2", "--form", "94200", "--person", "101", "--date", "09.12.2026"},
         "QRDBTextDauer",
         "QRExprSummeObjekte",
         "7,00 Std",
         "7:00 Std",
         -1},
        {"activity times", {"--view", "3"}, "QRDBTextDauerJob", "QRExprSummeJob", "66,25 Std", "66:15 Std", 4},
        {"activity presence",
         {"--view", "3", "--sort", "time"},
         "QRDBTextDauerPers",
         "QRExprSummePers",
         "66,25 Std",
         "66:15 Std",
         -1},
        {"accumulated stays", {"--view", "4"}, "QRDBTextSummeDauer", "QRExprSummeDauer", "23,75 Std", "23:45 Std", 2},
        {"accumulated presence",
         {"--view", "4"},
         "QRDBTextSummeDauerPers",
         "QRExprSummePers",
         "66,25 Std",
         "66:15 Std",
         3},
        {"accumulated activity",
         {"--view", "4"},
         "QRDBTextSummeDauerJob",
         "QRExprSummeJob",
         "66,25 Std",
         "66:15 Std",
         4},
    };
    for (const Report &report : reports) {
        // Each report yields two rows over the week, one with decimals and one with --hhmm.
        QTest::addRow("%s", report.name) << report.args + kWeek << report.lineElement << report.totalElement
                                         << report.decimalTotal << report.footerColumn;
        QTest::addRow("%s, hh:mm", report.name) << report.args + kWeek + QStringList{"--hhmm"} << report.lineElement
                                                << report.totalElement << report.hourMinuteTotal << report.footerColumn;
    }
}

void TestWorkingWeek::reportTotalsAreTheSumOfTheirLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, lineElement);
    QFETCH(QString, totalElement);
    QFETCH(QString, total);
    QFETCH(int, footerColumn);

    const bool hourMinuteFormat = args.contains("--hhmm");
    const QMap<QString, QStringList> texts = printed(args);
    const QStringList lines = texts.value(lineElement);
    QVERIFY(!lines.isEmpty());
    // The total element must print exactly once, while the line element needs at least one text.
    QCOMPARE(texts.value(totalElement).size(), 1);
    QCOMPARE(texts.value(totalElement).first().trimmed(), total);
    // printedHours reads the printed texts back as hours in the chosen format. The lines must add
    // up to the printed total within floating error.
    const double totalHours = tekvora::test::printedHours(total, hourMinuteFormat);
    QVERIFY(qAbs(tekvora::test::printedHours(lines, hourMinuteFormat) - totalHours) < 1e-9);

    // The footer sums the stored hours of the same rows; only the rounding of each line may differ.
    if (footerColumn < 0)
        return;
    // Only "--view N" is kept from args, so the footer comes from the plain view, without form,
    // person or date options.
    QStringList view = args.mid(0, 2) + kWeek;
    if (hourMinuteFormat)
        view << "--hhmm";
    const QString footer = stats(view).last().split(QLatin1Char(';')).value(footerColumn);
    // Each printed line can be off by half of its last unit: 0.005 hours with two decimals, or
    // half a minute (1/120 hour) in h:mm. Seven lines in decimals therefore allow a gap of 0.035
    // hours.
    const double roundingPerLine = hourMinuteFormat ? 1.0 / 120 : 0.005;
    QVERIFY2(qAbs(tekvora::test::printedHours(footer, hourMinuteFormat) - totalHours)
                 <= lines.size() * roundingPerLine + 1e-9,
             qPrintable(footer + " / " + total));
}

void TestWorkingWeek::printStatsFilterIsAConditionOnTheTable()
{
    const QMap<QString, QStringList> texts =
        printed(QStringList{"--view", "1", "--filter", "SC_ObjNr=11 AND SC_TourDate>='08.12.2026'"} + kWeek);
    QCOMPARE(texts.value("QRDBTextStartTime"), QStringList{"09.12.2026 10:00"});
    // The filter label prints the filter text unchanged.
    QCOMPARE(texts.value("QRLabelFilter"), QStringList{"SC_ObjNr=11 AND SC_TourDate>='08.12.2026'"});
    QCOMPARE(texts.value("QRExprSummeObjekte").value(0).trimmed(), QString("3,00 Std"));
}

void TestWorkingWeek::printStatsRefusesBadCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Usage errors end with exit code 2; the last row, a filter on an unknown column, ends with
    // code 1 instead.
    QTest::addRow("no view") << kWeek << 2 << "--view ist anzugeben.";
    QTest::addRow("no period") << QStringList{"--view", "1", "--layout"} << 2 << "--from und --to sind anzugeben.";
    QTest::addRow("unlisted form") << QStringList{"--view", "2", "--form", "94300", "--layout"} + kWeek << 2
                                   << "Das Formular 94300 druckt in der Ansicht 2 keinen Bericht.";
    QTest::addRow("no output") << QStringList{"--view", "1"} + kWeek << 2 << "--pdf, --layout oder --model angeben.";
    QTest::addRow("bad date") << QStringList{"--view", "1", "--from", "32.12.2026", "--to", "31.12.2026"} << 2
                              << "Ungültiges Datum: 32.12.2026 (erwartet TT.MM.JJJJ)";
    QTest::addRow("bad filter") << QStringList{"--view", "1", "--filter", "SC_Unbekannt=1", "--layout"} + kWeek << 1
                                << "Kann Markierungen nicht eintragen!";
}

void TestWorkingWeek::printStatsRefusesBadCalls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const Run run = cli(QStringList{"print", "stats"} + args);
    QCOMPARE(run.exitCode, exitCode);
    // Only the command's own last line: Qt may warn about the session before it.
    QCOMPARE(run.err.trimmed().split(QLatin1Char('\n')).last(),
             exitCode == 2 ? message + " (tekvora-cli print stats --help)" : message);
    // A refused call writes nothing to standard output.
    QCOMPARE(run.out, QString());
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestWorkingWeek)
#include "TestWorkingWeek.moc"
