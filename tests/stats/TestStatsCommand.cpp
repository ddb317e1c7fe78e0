/*
 * Runs the `stats` subcommand through runCli against a seeded StatsFixture store and checks its
 * semicolon-separated output line by line. The `stats` helper puts the root and subcommand in
 * front of each test's arguments. It splits stdout on CRLF, drops empty pieces and returns exit
 * code, lines and stderr together. Data-driven cases cover the four views in decimal and
 * hours:minutes form and a period whose end precedes its start. Further cases check argument
 * errors, which exit with 2 and a help hint, and a root directory without a store, which exits
 * with 1.
 */
#include "StatsFixture.h"
#include "support/CliRun.h"

#include <QTest>

using tekvora::test::StatsFixture;

/// tekvora-cli stats over two kDecember visits of one site and one on New Year's Day.
class TestStatsCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsRowsAndSums_data();
    void printsRowsAndSums();
    void wrongCalls_data();
    void wrongCalls();
    void missingStoreFails();
};

namespace {

// Exit code, stdout lines and stderr of one `stats` call, compared separately by each test.
struct Run
{
    int exitCode = -1;
    QStringList lines;
    QString err;
};

Run stats(const QString &root, const QStringList &args)
{
    const tekvora::test::CliRun run =
        tekvora::test::runCli(QStringList{QStringLiteral("--root"), root, QStringLiteral("stats")} + args);
    // Splitting on CRLF with SkipEmptyParts keeps the expected lists free of line terminators, and
    // a trailing CRLF adds no empty entry; output ending lines with a bare LF would stay one long
    // line and fail the comparison.
    return {run.exitCode, run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), run.err};
}

// Whole-month period used by most rows; the fixture's visit on the first day of the next year
// falls outside it.
const QStringList kDecember{"--from", "01.12.2026", "--to", "31.12.2026"};

} // namespace

void TestStatsCommand::printsRowsAndSums_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");

    // The 23:50 visit ends after midnight but still counts, because its start lies on the last
    // day; the sum 1,75 is 1,25 + 0,50.
    QTest::addRow("sites in decimal hours, the visit at 23:50 on the last day is in")
        << (QStringList{"--view", "1"} + kDecember)
        << QStringList{"Datum;ObjNr;Objekt-Bezeichnung;Beginn;Ende;Dauer;Dauer MA;Dauer Tät.;",
                       "02.12.2026;4;Rathaus;02.12.2026 08:00;02.12.2026 09:15;1,25 Std;1,25 Std;1,00 Std;",
                       "31.12.2026;4;Rathaus;31.12.2026 23:50;01.01.2027 00:20;0,50 Std;0,50 Std;0,50 Std;",
                       "Summe;;;;;1,75 Std;1,75 Std;1,50 Std;"};
    // Same data in hours:minutes, so 1,25 prints as 1:15 and the sum 1,75 as 1:45; each line
    // repeats the person's span, then the activity's number, span and duration.
    QTest::addRow("persons in hours and minutes")
        << (QStringList{"--view", "2", "--hhmm"} + kDecember)
        << QStringList{"Datum;PersNr;Name;Beginn;Ende;Dauer;T.-Nr.;Beginn;Ende;Dauer;ObjNr;",
                       "02.12.2026;7;Müller;02.12.2026 08:00;02.12.2026 09:15;1:15 Std;3;02.12.2026 08:00;"
                       "02.12.2026 09:00;1:00 Std;4;",
                       "31.12.2026;7;Müller;31.12.2026 23:50;01.01.2027 00:20;0:30 Std;3;31.12.2026 23:50;"
                       "01.01.2027 00:20;0:30 Std;4;",
                       "Summe;;;;;1:45 Std;;;;1:30 Std;;"};
    QTest::addRow("activities") << (QStringList{"--view", "3"} + kDecember)
                                << QStringList{"T-Nr;Tätigkeit;Beginn;Ende;Dauer;ObjNr;PersNr;",
                                               "3;Fenster putzen;02.12.2026 08:00;02.12.2026 09:00;1,00 Std;4;7;",
                                               "3;Fenster putzen;31.12.2026 23:50;01.01.2027 00:20;0,50 Std;4;7;",
                                               "Summe;;;;1,50 Std;;;"};
    // The period reaches into the next year, so the 2-hour visit of site 5 joins; site 5 has no
    // activity time, hence 0:00, and 3:45 is 1:45 + 2:00.
    QTest::addRow("accumulated over the turn of the year")
        << QStringList{"--view", "4", "--hhmm", "--from", "01.12.2026", "--to", "01.01.2027"}
        << QStringList{"ObjNr;Objekt-Bezeichnung;Objekt-Dauer;MA-Dauer;Tätig.-Dauer;",
                       "4;Rathaus;1:45 Std;1:45 Std;1:30 Std;", "5;Schule;2:00 Std;2:00 Std;0:00 Std;",
                       "Summe;;3:45 Std;3:45 Std;1:30 Std;"};
    // A reversed period prints only the header and a zero Summe line and still exits with 0, not a
    // usage error.
    QTest::addRow("end before start is empty")
        << QStringList{"--view", "1", "--from", "31.12.2026", "--to", "01.12.2026"}
        << QStringList{"Datum;ObjNr;Objekt-Bezeichnung;Beginn;Ende;Dauer;Dauer MA;Dauer Tät.;",
                       "Summe;;;;;0,00 Std;0,00 Std;0,00 Std;"};
}

void TestStatsCommand::printsRowsAndSums()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    StatsFixture fx;
    // The values 1.25, 1.25 and 1.0 reappear in view 1 as Dauer, Dauer MA and Dauer Tät.
    const qint64 first = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.25, 4, QStringLiteral("Rathaus"), 1.25, 1.0);
    fx.addPerson(first, QStringLiteral("02.12.2026 08:00"), 1.25, 1.0, 7, 4);
    const qint64 last = fx.addVisit(QStringLiteral("31.12.2026 23:50"), 0.5, 4, QStringLiteral("Rathaus"), 0.5, 0.5);
    fx.addPerson(last, QStringLiteral("31.12.2026 23:50"), 0.5, 0.5, 7, 4);
    // Visit just past December, seen only by the case whose period is extended into the next year.
    fx.addVisit(QStringLiteral("01.01.2027 00:00"), 2.0, 5, QStringLiteral("Schule"), 2.0, 0.0);

    const Run run = stats(fx.root(), args);
    // Checking stderr first means a failing run reports its message before any line diff, since
    // QCOMPARE stops the slot at the first mismatch.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.lines, lines);
    QCOMPARE(run.exitCode, 0);
}

void TestStatsCommand::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");

    QTest::addRow("view 5") << (QStringList{"--view", "5"} + kDecember) << "--view erwartet 1, 2, 3 oder 4.";
    QTest::addRow("view not a number") << (QStringList{"--view", "x"} + kDecember) << "--view erwartet 1, 2, 3 oder 4.";
    // An impossible calendar day is rejected as a date error rather than rolled over into the next
    // month.
    QTest::addRow("31 February") << QStringList{"--view", "1", "--from", "31.02.2026", "--to", "31.12.2026"}
                                 << "Ungültiges Datum: 31.02.2026 (erwartet TT.MM.JJJJ)";
    // Each of --view, --from and --to is required; leaving any one out gives this shared message.
    QTest::addRow("missing --to") << QStringList{"--view", "1", "--from", "01.12.2026"}
                                  << "--view, --from und --to sind anzugeben.";
    // A switch at the end of the list with no value gets its own message, distinct from the
    // missing-switch one.
    QTest::addRow("--to without value") << QStringList{"--view", "1", "--from", "01.12.2026", "--to"}
                                        << "--to braucht einen Wert.";
    QTest::addRow("unknown switch") << (QStringList{"--view", "1", "--csv"} + kDecember)
                                    << "Unbekanntes Argument: --csv";
}

void TestStatsCommand::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    StatsFixture fx;
    const Run run = stats(fx.root(), args);
    // Usage errors exit with 2, write nothing to stdout, and append the help hint and a newline to
    // the message.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.lines.isEmpty());
    QCOMPARE(run.err, error + " (tekvora-cli stats --help)\n");
}

void TestStatsCommand::missingStoreFails()
{
    // An empty temporary directory holds no store, so the command fails with exit code 1, distinct
    // from the usage errors' 2.
    QTemporaryDir root;
    const Run run = stats(root.path(), QStringList{"--view", "1"} + kDecember);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.lines.isEmpty());
    // Only part of the message is checked; on failure QVERIFY2 prints the full stderr.
    QVERIFY2(run.err.contains("Vidizavid"), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestStatsCommand)
#include "TestStatsCommand.moc"
