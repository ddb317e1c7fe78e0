/*
 * Runs tekvora-cli on a CheckStore seeded by addFaultyDecember, which holds a critical record
 * whose end is missing and a working day that is too long, a warning. "check" prints findings as
 * semicolon-separated lines under a header. The exit code is 3 when the period holds a critical
 * finding, even if the severity filter hides it, and 0 when it does not. Bad arguments end with
 * exit code 2 and a hint on stderr. "print checks --layout" output is broken down into one text
 * per printed line and compared with what is expected.
 */
#include "CheckStore.h"
#include "support/CliRun.h"

#include <QTest>

using tekvora::test::CheckStore;

/// tekvora-cli check over a December with a record whose end went missing and a long working day.
class TestCheckCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsTheList_data();
    void printsTheList();
    void wrongCalls_data();
    void wrongCalls();
    void printsTheReport_data();
    void printsTheReport();
};

namespace {

tekvora::test::CliRun check(const QString &root, const QStringList &args, const QString &command = "check")
{
    // The command is split on spaces, so "print checks" becomes two arguments after --root.
    return tekvora::test::runCli(QStringList{QStringLiteral("--root"), root} + command.split(u' ') + args);
}

QStringList linesOf(const tekvora::test::CliRun &run)
{
    // List lines end in CRLF, and SkipEmptyParts drops the empty piece after the last line.
    return run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// These dates cover the month that addFaultyDecember fills.
const QStringList kDecember{"--from", "01.12.2020", "--to", "31.12.2020"};
const QString kHeader = QStringLiteral("Regel;Schwere;Datum;PersNr;ObjNr;Text;");
const QString kMissingEnd = QStringLiteral(
    "ENDE;kritisch;03.12.2020;1001;1004;Abmeldung fehlt: Müller, Anna hat sich am 03.12.2020 um 06:10 bei Objekt "
    "1004 angemeldet, aber nicht abgemeldet. Bitte Ende in der Statistik nachtragen.;");
const QString kLongDay = QStringLiteral(
    "ARBEITSTAG;Warnung;08.12.2020;1002;;Arbeitstag zu lang: Schmidt, Bernd hat am 08.12.2020 10:30 Std gearbeitet, "
    "erlaubt sind höchstens 10:00 Std (§ 3 ArbZG). Bitte die Zeiten prüfen oder die Arbeit anders verteilen.;");

} // namespace

void TestCheckCommand::printsTheList_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");

    // The critical line comes before the warning.
    QTest::addRow("the month, critical first") << kDecember << QStringList{kHeader, kMissingEnd, kLongDay} << 3;
    // The lower-case "warnung" is accepted. The exit code stays 3 because the hidden critical
    // finding still counts.
    QTest::addRow("warnings only, the critical one still counts")
        << (kDecember + QStringList{"--severity", "warnung"}) << QStringList{kHeader, kLongDay} << 3;
    QTest::addRow("notes only") << (kDecember + QStringList{"--severity", "Hinweis"}) << QStringList{kHeader} << 3;
    // Starting on the 4th leaves out the missing end on the 3rd, so only the warning on the 8th is
    // left and the exit code is 0.
    QTest::addRow("a period without critical findings")
        << QStringList{"--from", "04.12.2020", "--to", "31.12.2020"} << QStringList{kHeader, kLongDay} << 0;
}

void TestCheckCommand::printsTheList()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);
    CheckStore store;
    store.addFaultyDecember();

    const auto run = check(store.root(), args);
    // Even with exit code 3, nothing is written to stderr.
    QCOMPARE(run.err, QString());
    QCOMPARE(linesOf(run), lines);
    QCOMPARE(run.exitCode, exitCode);
}

void TestCheckCommand::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");

    QTest::addRow("unknown severity") << (kDecember + QStringList{"--severity", "alle"})
                                      << "--severity erwartet kritisch, warnung oder hinweis.";
    QTest::addRow("missing --to") << QStringList{"--from", "01.12.2020"} << "--from und --to sind anzugeben.";
    // 31.02.2020 does not exist, so the date is rejected as invalid.
    QTest::addRow("31 February") << QStringList{"--from", "31.02.2020", "--to", "31.12.2020"}
                                 << "Ungültiges Datum: 31.02.2020 (erwartet TT.MM.JJJJ)";
}

void TestCheckCommand::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    CheckStore store;
    const auto run = check(store.root(), args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // Each error text is followed by a pointer to the help and a newline.
    QCOMPARE(run.err, error + " (tekvora-cli check --help)\n");
}

void TestCheckCommand::printsTheReport_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("texts");

    // The expected fields are joined with "|" in printed order: severity, date, staff number, site
    // number, rule title and text. The long day has no site, so it shows up as "||".
    const QString missingEnd = QStringLiteral(
        "kritisch|03.12.2020|1001|1004|Ende fehlt oder negative Dauer|Abmeldung fehlt: Müller, Anna hat sich am "
        "03.12.2020 um 06:10 bei Objekt 1004 angemeldet, aber nicht abgemeldet. Bitte Ende in der Statistik "
        "nachtragen.");
    const QString longDay = QStringLiteral(
        "Warnung|08.12.2020|1002||Arbeitstag zu lang (§ 3 ArbZG)|Arbeitstag zu lang: Schmidt, Bernd hat am 08.12.2020 "
        "10:30 Std gearbeitet, erlaubt sind höchstens 10:00 Std (§ 3 ArbZG). Bitte die Zeiten prüfen oder die Arbeit "
        "anders verteilen.");
    // The expected lines are the period line, the severity line, each finding and the counts line.
    QTest::addRow("the month") << kDecember
                               << QStringList{"01.12.2020 bis 31.12.2020", "kritisch, Warnung, Hinweis", missingEnd,
                                              longDay, "1 kritisch, 1 Warnung, 0 Hinweise"};
    // Severities can be listed with commas in any case. The printed severity line still keeps the
    // order Warnung, Hinweis.
    QTest::addRow("warnings and notes") << (kDecember + QStringList{"--severity", "hinweis,Warnung"})
                                        << QStringList{"01.12.2020 bis 31.12.2020", "Warnung, Hinweis", longDay,
                                                       "0 kritisch, 1 Warnung, 0 Hinweise"};
}

void TestCheckCommand::printsTheReport()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, texts);
    CheckStore store;
    store.addFaultyDecember();

    const auto run = check(store.root(), args + QStringList{"--layout"}, QStringLiteral("print checks"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The period and severity lines, each printed finding as one line of its fields, the counts.
    QStringList printed;
    QString finding;
    // Each printed line is split on tabs: the element name is the second field and the printed
    // value is the last.
    for (const QString &line : run.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        const QString &element = fields.at(1);
        if (element == "QRLabelZeitraum" || element == "QRLabelFilter" || element == "QRExprAnzahl")
            printed << fields.last();
        else if (element == "QRDBTextText")
            printed << finding + fields.last();
        else if (element == "QRDBTextSchwere")
            finding = fields.last() + u'|';
        else if (element.startsWith("QRDBText"))
            finding += fields.last() + u'|';
    }
    QCOMPARE(printed, texts);
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "TestCheckCommand.moc"
