/*
 * Runs the tekvora-cli program against a fresh JournalFixture store and checks its exit codes, the
 * first line it prints, the rows it changes and the journal it keeps. Each test builds its own
 * fixture and calls cli(), which points the program at that fixture. It then reads the store back
 * through fx.value() and fx.journal(). In correctsClosesAndReopens the order of the steps matters,
 * because each call sees what the calls before it changed. Refusals are expected to end with exit
 * code 1 and malformed calls with exit code 2, both with the message on stderr.
 */
#include "JournalFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

using tekvora::test::JournalFixture;

/// tekvora-cli correct and month, one call after the other on the same store, as an office would.
class TestRecordsCli : public QObject
{
    Q_OBJECT

private slots:
    void correctsClosesAndReopens();
    void closeWaitsForTheExceptionList_data();
    void closeWaitsForTheExceptionList();
    void journalNamesTheAccountWithoutALogin();
    void wrongCalls_data();
    void wrongCalls();
};

namespace {

// Puts --root and the fixture's directory before the given arguments, so each run works on that
// fixture's store.
tekvora::test::CliRun cli(const JournalFixture &fx, const QStringList &args)
{
    return tekvora::test::runCli(QStringList{QStringLiteral("--root"), fx.root()} + args);
}

// Sets SC_Dauer of MdeObj record 1 from a decimal-comma value; the journal later records it as
// 1.5>2. It carries no --reason, so callers append one wherever the call must succeed.
const QStringList kCorrectDuration{"correct", "--table",  "MdeObj",  "--id", "1",
                                   "--field", "SC_Dauer", "--value", "2,0"};

} // namespace

void TestRecordsCli::correctsClosesAndReopens()
{
    JournalFixture fx;
    fx.addMasterData();
    // One call, the exit code it must end with, and the text its first output line must begin
    // with.
    struct Step
    {
        QStringList args;
        int exitCode;
        QString out; ///< the first line of stdout, or of stderr when it failed
    };
    // The steps share one store. A correction without a reason is refused, then accepted with one.
    // MdePJ refuses a field outside its list. After the month is closed, a correction is refused
    // until the month is reopened, and reopening itself needs a reason.
    const QList<Step> steps{
        {kCorrectDuration, 1,
         "Bitte einen Grund der Änderung angeben: \"Grund für Korrekturen verlangen\" ist eingeschaltet."},
        {kCorrectDuration + QStringList{"--reason", "Karte vergessen"}, 0, "Geändert: MdeObj 1 SC_Dauer"},
        {{"correct", "--table", "MdePJ", "--id", "1", "--field", "SC_ObjNr", "--value", "3", "--reason", "x"},
         1,
         "Korrigieren lassen sich nur die Felder SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigText, "
         "SC_DauerPers, SC_DauerJob."},
        {{"correct", "--table", "MdePJ", "--id", "1", "--field", "SC_DauerPers", "--value", "1:30", "--reason", "x"},
         0,
         "Geändert: MdePJ 1 SC_DauerPers"},
        {{"month", "close", "12.2026"}, 0, "Der Monat 12.2026 ist abgeschlossen."},
        {{"month", "list"}, 0, "12.2026;abgeschlossen;"},
        {kCorrectDuration + QStringList{"--reason", "Nachtrag"}, 1,
         "Der Monat 12.2026 ist abgeschlossen: seine Daten lassen sich nicht mehr ändern."},
        {{"month", "reopen", "12.2026"}, 1, "Zum Wiederöffnen eines Monats bitte einen Grund angeben."},
        {{"month", "reopen", "12.2026", "--reason", "Nachtrag"}, 0, "Der Monat 12.2026 ist wieder offen."},
        {{"month", "list"}, 0, "12.2026;offen;"},
    };
    for (const Step &step : steps) {
        const tekvora::test::CliRun run = cli(fx, step.args);
        const QString shown = (step.exitCode == 0 ? run.out : run.err).section(u'\n', 0, 0).trimmed();
        // The failure text joins the step's arguments with stderr, so the step that broke can be
        // told apart from the rest.
        QVERIFY2(run.exitCode == step.exitCode, qPrintable(step.args.join(u' ') + QStringLiteral(": ") + run.err));
        QVERIFY2(shown.startsWith(step.out), qPrintable(shown));
    }
    // Raising SC_Dauer by half an hour is expected to move SC_EndTime from 09:30 to 10:00, as the
    // journal below also lists.
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EndTime FROM MdeObj WHERE SC_ID = 1")).toString(),
             QStringLiteral("2026-12-02 10:00:00"));
    // The MdePJ correction given as "1:30" shows up as 1.5 hours in MdeObj's SC_DauerPers as well,
    // matching the journal entry "MdeObj 1 SC_DauerPers 1>1.5".
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerPers FROM MdeObj WHERE SC_ID = 1")).toDouble(), 1.5);
    // Each entry reads "table id field old>new". The seven entries are compared in the order
    // fx.journal() returns them, which here puts the reopening before the close. The refused calls
    // add no entries.
    QCOMPARE(fx.journal(),
             (QStringList{"MdeObj 1 SC_Dauer 1.5>2", "MdeObj 1 SC_DauerPers 1>1.5",
                          "MdeObj 1 SC_EndTime 2026-12-02 09:30:00>2026-12-02 10:00:00", "MdePJ 1 SC_DauerPers 1>1.5",
                          "MdePJ 1 SC_EndPers 2026-12-02 09:00:00>2026-12-02 09:30:00",
                          "Monatsabschluss 202612 MA_Zustand abgeschlossen>offen",
                          "Monatsabschluss 202612 MA_Zustand offen>abgeschlossen"}));
    // The lowest KR_ID belongs to the first accepted correction, whose reason was "Karte
    // vergessen"; the refused call before it left no Korrektur row.
    QCOMPARE(fx.value(QStringLiteral("SELECT KR_Quelle || '|' || KR_Grund FROM Korrektur ORDER BY KR_ID LIMIT 1"))
                 .toString(),
             QStringLiteral("tekvora-cli correct|Karte vergessen"));

    // The audit of today names each record by its start, site and employee; the staff filter keeps the person's
    // and the month's close and reopening.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const tekvora::test::CliRun audit = cli(fx, {"audit", "--from", today, "--to", today, "--staff", "7"});
    QCOMPARE(audit.exitCode, 0);
    // Audit output is split on CRLF. With --staff 7, four of the seven journal entries are
    // expected.
    const QStringList lines = audit.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.at(2).contains(QStringLiteral(";Monatsabschluss;202612;")), qPrintable(lines.at(2)));
    QVERIFY2(lines.at(0).contains(
                 QStringLiteral(";tekvora-cli correct;MdePJ;1;2026-12-02 08:00:00;1;7;SC_DauerPers;1;1.5;x;")),
             qPrintable(lines.at(0)));
    // Without --staff every journal entry is written, so the workbook holds all seven lines the
    // journal showed above.
    const QString workbook = fx.root() + QStringLiteral("/audit.xlsx");
    const tekvora::test::CliRun written =
        cli(fx, {"audit", "--from", today, "--to", today, "--format", "xlsx", "--out", workbook});
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(written.out.trimmed(), QStringLiteral("7 Zeilen geschrieben"));
    QVERIFY(QFile::exists(workbook));

    // The report of the same journal, with the other print commands' outputs.
    const QString pdf = fx.root() + QStringLiteral("/audit.pdf");
    const tekvora::test::CliRun printed =
        cli(fx, {"print", "audit", "--from", today, "--to", today, "--staff", "7", "--pdf", pdf});
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the PDF signature at the start of the file is checked, not the pages.
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
    // With --layout the output goes to stdout and is expected to name the closed month.
    const tekvora::test::CliRun laidOut = cli(fx, {"print", "audit", "--from", today, "--to", today, "--layout"});
    QCOMPARE(laidOut.exitCode, 0);
    QVERIFY(laidOut.out.contains(QStringLiteral("Monat 12.2026")));
}

// With staff 8 instead of 7 in the master data, the close finds one critical check point. Clearing
// the person record's end adds a second, and the message switches to the plural.
void TestRecordsCli::closeWaitsForTheExceptionList_data()
{
    QTest::addColumn<QList<int>>("staff");
    QTest::addColumn<bool>("endMissing"); ///< the person record lost its end
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("shown");
    QTest::addRow("nothing critical") << QList<int>{7} << false << 0 << "Der Monat 12.2026 ist abgeschlossen.";
    QTest::addRow("staff unknown")
        << QList<int>{8} << false << 1
        << "Der Monat 12.2026 hat noch 1 kritischen Prüfpunkt und lässt sich nicht abschließen. Bitte erst die "
           "\"Prüfliste\" des Monats abarbeiten.";
    QTest::addRow("staff unknown, end missing")
        << QList<int>{8} << true << 1
        << "Der Monat 12.2026 hat noch 2 kritische Prüfpunkte und lässt sich nicht abschließen. Bitte erst die "
           "\"Prüfliste\" des Monats abarbeiten.";
}

void TestRecordsCli::closeWaitsForTheExceptionList()
{
    QFETCH(QList<int>, staff);
    QFETCH(bool, endMissing);
    QFETCH(int, exitCode);
    QFETCH(QString, shown);
    JournalFixture fx;
    fx.addMasterData(staff);
    if (endMissing)
        QVERIFY(QSqlQuery(fx.db()).exec(QStringLiteral("UPDATE MdePJ SET SC_EndPers = NULL")));
    const tekvora::test::CliRun run = cli(fx, {"month", "close", "12.2026"});
    QCOMPARE(run.exitCode, exitCode);
    // The refusal message is compared whole, after trimming.
    QCOMPARE((exitCode == 0 ? run.out : run.err).trimmed(), shown);
    // An accepted close writes exactly one journal entry, and a refused one writes none.
    QCOMPARE(fx.journal().size(), exitCode == 0 ? 1 : 0);
    // The second ';'-separated field of "month list" holds the month's state.
    QCOMPARE(cli(fx, {"month", "list"}).out.section(u';', 1, 1),
             exitCode == 0 ? QStringLiteral("abgeschlossen") : QStringLiteral("offen"));
}

void TestRecordsCli::journalNamesTheAccountWithoutALogin()
{
    // A service or cron job starts the command without a login's variables: the journal still says who.
    JournalFixture fx;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes all three login variables, so the account name cannot come from any of them.
    for (const char *name : {"USER", "LOGNAME", "USERNAME"})
        environment.remove(QString::fromLatin1(name));
    const tekvora::test::CliRun run = tekvora::test::runCli(
        QStringList{QStringLiteral("--root"), fx.root()} + kCorrectDuration + QStringList{"--reason", "Nachtrag"},
        environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // "id -un" prints the name of the account the test runs under, and that is the name the
    // correction must store.
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    QVERIFY(id.waitForFinished());
    const QString account = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    QVERIFY(!account.isEmpty());
    // There is a single correction, so DISTINCT yields exactly one KR_Benutzer value.
    QCOMPARE(fx.value(QStringLiteral("SELECT DISTINCT KR_Benutzer FROM Korrektur")).toString(), account);
}

// Each row is a malformed call; every message ends with the --help hint for its subcommand.
void TestRecordsCli::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addRow("no id") << QStringList{"correct", "--table", "MdeObj", "--field", "SC_Dauer", "--value", "1"}
                           << "--table, --id (Zahl), --field und --value sind anzugeben. (tekvora-cli correct --help)";
    QTest::addRow("unknown option") << QStringList{"correct", "--tabel", "MdeObj"}
                                    << "Unbekanntes Argument: --tabel (tekvora-cli correct --help)";
    QTest::addRow("month without value") << QStringList{"month", "close", "12.2026", "--reason"}
                                         << "--reason braucht einen Wert. (tekvora-cli month --help)";
    QTest::addRow("bad month") << QStringList{"month", "close", "2026-12"}
                               << "Ungültiger Monat: 2026-12 (erwartet MM.JJJJ) (tekvora-cli month --help)";
    QTest::addRow("audit without period")
        << QStringList{"audit", "--to", "31.12.2026"}
        << "--from und --to sind als TT.MM.JJJJ anzugeben. (tekvora-cli audit --help)";
    QTest::addRow("audit as fixed width")
        << QStringList{"audit", "--from", "01.12.2026", "--to", "31.12.2026", "--format", "fixed", "--out", "x"}
        << "--format erwartet cdf oder xlsx. (tekvora-cli audit --help)";
    // An unknown verb gets the same "Unbekanntes Argument" message as an unknown option.
    QTest::addRow("unknown verb") << QStringList{"month", "lock", "12.2026"}
                                  << "Unbekanntes Argument: lock (tekvora-cli month --help)";
}

void TestRecordsCli::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    JournalFixture fx;
    const tekvora::test::CliRun run = cli(fx, args);
    // Malformed calls end with exit code 2, unlike the refusals in the other tests, which end with
    // 1.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.trimmed(), message);
}

QTEST_GUILESS_MAIN(TestRecordsCli)
#include "TestRecordsCli.moc"
