/*
 * Builds a small correction history and checks the "Änderungsprotokoll" that
 * records::createAuditReport prints from it. correct() writes three field corrections, one person
 * deletion and one month close through the editor and month-close calls. printsTheFilteredJournal
 * then reads each printed control as a column of texts, one per journal row, and rebuilds the rows
 * to compare them for each filter. The period is always today, because journal rows carry the time
 * they were written, not the date of the record. refusesAPeriodThatIsNone checks the error texts
 * for input that does not read.
 */
#include "records/MonthClose.h"
#include "records/TQrAenderungsprotokoll.h"
#include "stats/MdeEditor.h"
#include "stats/PrintedTexts.h"
#include "stats/StatsFixture.h"

#include <QTest>

using namespace tekvora;
using test::StatsFixture;

/// "Änderungsprotokoll" as printed: each change names its record by start, site and employee (also a record
/// deleted since), old → new and the reason; month closes stay under a staff or site filter.
class TestAuditReport : public QObject
{
    Q_OBJECT

private slots:
    void printsTheFilteredJournal_data();
    void printsTheFilteredJournal();
    void refusesAPeriodThatIsNone();
};

namespace {

// Journal rows are stamped when the test runs, so today is the one period sure to hold all of
// them.
const QString kToday = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// Source and machine are fixed, so the rows written by correct() differ only by user and reason.
records::CorrectionOrigin by(const QString &user, const QString &reason)
{
    return {QStringLiteral("TF_EditMdeFrei"), reason, user, QStringLiteral("büro-1")};
}

/// Two visits of early December with a person each; the office corrects one person's hours, the boss a visit's
/// duration and deletes the other person record, then November is closed.
void correct(StatsFixture &fx)
{
    const qint64 first = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.0, 4, QStringLiteral("Rathaus"), 1.0);
    const qint64 anna = fx.addPerson(first, QStringLiteral("02.12.2026 08:00"), 1.0, 0.0, 7, 4);
    const qint64 second = fx.addVisit(QStringLiteral("03.12.2026 06:30"), 2.0, 5, QStringLiteral("Schule"), 2.0);
    const qint64 bernd = fx.addPerson(second, QStringLiteral("03.12.2026 06:30"), 2.0, 0.0, 8, 5);
    // Raising the person's hours from 1 to 1,5 also moves its end time and raises the visit's
    // person total, so three office rows are expected.
    QVERIFY(stats::MdeEditor(fx.db(), by(QStringLiteral("büro"), QStringLiteral("Karte vergessen")))
                .correctField(QStringLiteral("MdePJ"), anna, QStringLiteral("SC_DauerPers"), QStringLiteral("1,5")));
    stats::MdeEditor boss(fx.db(), by(QStringLiteral("chefin"), QStringLiteral("doppelt erfasst")));
    // Raising the second visit's duration from 2 to 2,5 shifts its end from 08:30 to 09:00, which
    // is journaled as a second field.
    QVERIFY(boss.correctField(QStringLiteral("MdeObj"), second, QStringLiteral("SC_Dauer"), QStringLiteral("2,5")));
    // Deleting the person journals every field it had and drops its visit's person total from 2 to
    // 0.
    QVERIFY(boss.deletePerson(bernd));
    // Closed with an empty reason, so the month row's reason cell stays empty.
    QVERIFY(records::closeMonth(fx.db(), QDate(2026, 11, 1), by(QStringLiteral("büro"), QString())));
}

} // namespace

void TestAuditReport::printsTheFilteredJournal_data()
{
    QTest::addColumn<QVariantMap>("filter");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("lines"); ///< record | start | site | employee | field | old → new | reason
    QTest::addColumn<QString>("count");
    // Prefixes hold record, start, site and employee; a visit has no employee, so that cell is
    // empty.
    const QString anna = QStringLiteral("MdePJ 1|02.12.2026 08:00|4|7|");
    const QString visit = QStringLiteral("MdeObj 1|02.12.2026 08:00|4||");
    const QString schule = QStringLiteral("MdeObj 2|03.12.2026 06:30|5||");
    const QString bernd = QStringLiteral("MdePJ 2|03.12.2026 06:30|5|8|");
    // A month close has no start, site or employee.
    const QString month = QStringLiteral("Monat 11.2026||||MA_Zustand|offen → abgeschlossen|");
    const QStringList office{anna + "SC_DauerPers|1 → 1,5|Karte vergessen",
                             anna + "SC_EndPers|02.12.2026 09:00 → 02.12.2026 09:30|Karte vergessen",
                             visit + "SC_DauerPers|1 → 1,5|Karte vergessen"};
    const QStringList boss{schule + "SC_Dauer|2 → 2,5|doppelt erfasst",
                           schule + "SC_EndTime|03.12.2026 08:30 → 03.12.2026 09:00|doppelt erfasst",
                           bernd + "SC_PersNr|8 → |doppelt erfasst",
                           schule + "SC_DauerPers|2 → 0|doppelt erfasst"}; // the visit's total follows
    // An empty count means the count label is not compared.
    QTest::addRow("everything") << QVariantMap() << "alle Änderungen" << office + boss + QStringList{month} << "";
    // Staff 7 keeps only the person record's two rows; the visit's total row has no employee and
    // drops out, while the month close stays, giving "3 Änderungen".
    QTest::addRow("one employee") << QVariantMap{{"staff", "7"}} << "Mitarbeiter 7"
                                  << office.mid(0, 2) + QStringList{month} << "3 Änderungen";
    QTest::addRow("one site") << QVariantMap{{"site", 5}} << "Objekt 5" << boss + QStringList{month} << "";
    // The month was closed by "büro", so this user filter shows no month row.
    QTest::addRow("one user") << QVariantMap{{"user", "chefin"}} << "Benutzer chefin" << boss << "";
}

void TestAuditReport::printsTheFilteredJournal()
{
    QFETCH(QVariantMap, filter);
    QFETCH(QString, heading);
    QFETCH(QStringList, lines);
    QFETCH(QString, count);
    StatsFixture fx(StatsFixture::Store::WholeClient);
    correct(fx);
    // The period is added on top of whatever filter the data row holds.
    filter.insert(QStringLiteral("from"), kToday);
    filter.insert(QStringLiteral("to"), kToday);
    const auto report = records::createAuditReport({fx.db(), app::ClientDirs(fx.root() + "/"), filter});
    QVERIFY2(report, qPrintable(report.errorText()));
    const QMap<QString, QStringList> printed = test::printedTexts(*report.value());

    QCOMPARE(printed.value("QRLabelZeitraum"), QStringList{kToday + " bis " + kToday});
    QCOMPARE(printed.value("QRLabelFilter"), QStringList{heading});
    QStringList shown;
    const QStringList records = printed.value("QRExprSatz");
    // Each printed control yields one text per row in the same order, so index i picks one row
    // across all controls.
    for (int i = 0; i < records.size(); ++i) {
        const QStringList cells{records.at(i),
                                printed.value("QRDBTextBeginn").at(i),
                                printed.value("QRDBTextObjekt").at(i),
                                printed.value("QRDBTextMitarbeiter").at(i),
                                printed.value("QRDBTextFeld").at(i),
                                printed.value("QRExprAltNeu").at(i),
                                printed.value("QRDBTextGrund").at(i)};
        // A deleted record has a row for every field it had; one of them shows how it reads.
        if (cells.at(0) == "MdePJ 2" && cells.at(4) != "SC_PersNr")
            continue;
        shown << cells.join(u'|');
    }
    QCOMPARE(shown, lines);
    const QStringList users = printed.value("QRDBTextBenutzer");
    // Users are only counted, so every row must have a user cell.
    QCOMPARE(users.size(), records.size());
    if (!count.isEmpty())
        QCOMPARE(printed.value("QRExprAnzahl"), QStringList{count});
}

void TestAuditReport::refusesAPeriodThatIsNone()
{
    StatsFixture fx(StatsFixture::Store::WholeClient);
    // 31.02.2026 is no date and the staff value is no number either; only the period error is
    // reported, so the period is checked first.
    const auto report = records::createAuditReport(
        {fx.db(), app::ClientDirs(fx.root() + "/"), {{"from", "31.02.2026"}, {"to", kToday}, {"staff", "sieben"}}});
    QVERIFY(!report);
    QCOMPARE(report.errorText(), QStringLiteral("--from und --to sind als TT.MM.JJJJ anzugeben."));
    // With a valid period, the same staff value gets its own error.
    const auto staff = records::createAuditReport(
        {fx.db(), app::ClientDirs(fx.root() + "/"), {{"from", kToday}, {"to", kToday}, {"staff", "sieben"}}});
    QCOMPARE(staff.errorText(), QStringLiteral("Mitarbeiter-Nr. ist keine Zahl: sieben"));
}

QTEST_GUILESS_MAIN(TestAuditReport)
#include "TestAuditReport.moc"
