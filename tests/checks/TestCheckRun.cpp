/*
 * Tests the exception check over a client store with QtTest. It checks that a run over a period
 * reports the right findings, that rule settings saved in the store steer that run, that missing
 * tables are tolerated or created, and that closing a month is refused while critical findings
 * remain. Each test builds a fresh CheckStore and adds postings through addWork or raw SQL. It
 * then runs checkPeriod, criticalCount or closeMonth against the fixed December period and the
 * fixed day kToday, so results never depend on the real clock.
 */
#include "CheckStore.h"
#include "checks/CheckList.h"
#include "checks/CheckRun.h"
#include "checks/CheckSettings.h"
#include "checks/MonthCloseCheck.h"
#include "records/MonthClose.h"
#include "scanner/ScannerReadings.h"

#include <QTest>

using namespace tekvora::checks;
using tekvora::test::CheckStore;

/// The exception list read from a client store: the records around the period, the rule settings kept in the
/// store, a store that has posted nothing yet, and the month close that waits for a list without critical findings.
class TestCheckRun : public QObject
{
    Q_OBJECT

private slots:
    void readsTheRecordsAroundThePeriod();
    void settingsAreKeptInTheStore();
    void storeWithoutPostingsHasNothing();
    void olderStoreGetsItsTables();
    void missedVisitsFollowTheStoredPlan();
    void monthCloseWaitsForCriticalFindings_data();
    void monthCloseWaitsForCriticalFindings();
};

namespace {

// Fixed period and reference day, so date-dependent rules give the same findings on every run;
// kToday lies after the period end.
const tekvora::stats::StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};
const QDate kToday(2027, 1, 10);

// Reduces findings to "CODE dd.MM. persNr" strings in the order checkPeriod returned them, so one
// QCOMPARE checks rule, day, person and order together; a rest finding for 1001 on 1 December
// becomes "RUHEZEIT 01.12. 1001".
QStringList codes(const QList<CheckPoint> &points)
{
    QStringList out;
    for (const CheckPoint &point : points)
        out << ruleDef(point.rule).code + u' ' + point.date.toString(QStringLiteral("dd.MM.")) + u' '
                   + QString::number(point.persNr);
    return out;
}

} // namespace

// Mixes records just outside December with ones inside, showing that neighbouring days feed the
// rules while only findings dated in the period are reported.
void TestCheckRun::readsTheRecordsAroundThePeriod()
{
    CheckStore store;
    // The evening before the period and too short a rest on its first day.
    store.addWork(1001, "30.11.2026 14:30", 8.0);
    // The November shift ends at 22:30 and this one starts at 06:10, leaving 7:40 hours of rest,
    // which yields the RUHEZEIT finding dated 01.12.
    store.addWork(1001, "01.12.2026 06:10", 4.0);
    // A record whose end went missing.
    const qint64 open = store.addWork(1002, "03.12.2026 06:10", 1.0);
    QSqlQuery query(store.db());
    // addWork returns the record's SC_ID, which is used here to blank the end column and simulate
    // a posting that never ended.
    QVERIFY(query.exec(QStringLiteral("UPDATE MdePJ SET SC_EndPers = NULL WHERE SC_ID = %1").arg(open)));
    // A night shift from the last day of the period into the new year: one working day of 10:30 hours.
    store.addWork(1001, "31.12.2026 21:00", 3.0);
    // Both findings for this shift are dated 31.12, the day it began, even though most of its
    // hours fall into January.
    store.addWork(1001, "01.01.2027 00:00", 7.5, 1007);
    // Unknown to the master data.
    store.addWork(1099, "04.12.2026 08:00", 1.0);
    // A scanner read with its clock 8 minutes ahead, and one read in the new year.
    for (const QDateTime &readAt : {QDateTime({2026, 12, 5}, {7, 0}), QDateTime({2027, 1, 1}, {7, 0})})
        QVERIFY(tekvora::scanner::recordScannerReading(store.db(), {4711, readAt, readAt.addSecs(8 * 60)}).ok());

    // The result carries ok, errorText and value; errorText is printed so a failing query shows
    // its cause.
    const auto points = checkPeriod(store.db(), kDecember, kToday);
    QVERIFY2(points.ok(), qPrintable(points.errorText()));
    // The scanner finding carries person number 0, and the January read adds nothing because it
    // lies outside the period.
    QCOMPARE(codes(points.value()),
             (QStringList{"ENDE 03.12. 1002", "NUMMER 04.12. 1099", "RUHEZEIT 01.12. 1001", "SCANNERUHR 05.12. 0",
                          "ARBEITSTAG 31.12. 1001", "PAUSE 31.12. 1001"}));
    // The first finding is the missing end; its text names the person, the start time and the site
    // taken from the stored records.
    QCOMPARE(points.value().first().text,
             QStringLiteral("Abmeldung fehlt: Schmidt, Bernd hat sich am 03.12.2026 um 06:10 bei Objekt 1004 "
                            "angemeldet, aber nicht abgemeldet. Bitte Ende in der Statistik nachtragen."));
    // The finding opens the visit its record belongs to.
    QCOMPARE(points.value().first().visitId,
             store.value(QStringLiteral("SELECT SC_Ref FROM MdePJ WHERE SC_ID = %1").arg(open)).toLongLong());

    // Two of the six December findings count as critical, matching the month-close rows, where
    // missing end and unknown staff each count and a long day does not.
    const auto critical = criticalCount(store.db(), kDecember, kToday);
    QVERIFY(critical.ok());
    QCOMPARE(critical.value(), 2);
    // January has no critical findings even though it holds part of the night shift and a scanner
    // read, because those findings are dated in December or not raised at all.
    const auto january = criticalCount(store.db(), {QDate(2027, 1, 1), QDate(2027, 1, 31)}, kToday);
    QVERIFY(january.ok());
    QCOMPARE(january.value(), 0);
}

// A single 10.5-hour day is used to show that saved rule settings decide what the next run
// reports.
void TestCheckRun::settingsAreKeptInTheStore()
{
    CheckStore store;
    store.addWork(1001, "02.12.2026 06:00", 10.5);
    auto loaded = loadRuleSettings(store.db());
    QVERIFY(loaded.ok());
    // With nothing saved yet, loading returns exactly the defaults.
    QCOMPARE(loaded.value(), defaultRuleSettings());

    RuleSettings settings = defaultRuleSettings();
    settings[int(Rule::LongDay)].limits[0] = 11.0;
    // With these two rules off, only the long-day limit remains to act on this record; 10.5 hours
    // stays under the raised limit of 11, so the list is empty.
    settings[int(Rule::ShortPause)].enabled = false;
    settings[int(Rule::LongVisit)].enabled = false;
    QVERIFY(saveRuleSettings(store.db(), settings).ok());
    loaded = loadRuleSettings(store.db());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value(), settings);
    const auto points = checkPeriod(store.db(), kDecember, kToday);
    QVERIFY(points.ok());
    QCOMPARE(codes(points.value()), QStringList{});

    // Lowering the limit to 10 and saving again makes the next run report the 10.5-hour day, so
    // each run reads the current stored settings.
    settings[int(Rule::LongDay)].limits[0] = 10.0;
    QVERIFY(saveRuleSettings(store.db(), settings).ok());
    QCOMPARE(codes(checkPeriod(store.db(), kDecember, kToday).value()), QStringList{"ARBEITSTAG 02.12. 1001"});
}

// Without the posting, site and scanner tables, the check run succeeds with an empty list instead
// of failing; only a missing Personal table is shown below to block a month close.
void TestCheckRun::storeWithoutPostingsHasNothing()
{
    CheckStore store;
    QSqlQuery query(store.db());
    QVERIFY(query.exec(QStringLiteral("DROP TABLE MdePJ")));
    QVERIFY(query.exec(QStringLiteral("DROP TABLE MdeObj")));
    QVERIFY(query.exec(QStringLiteral("DROP TABLE Scanlesung")));
    const auto points = checkPeriod(store.db(), kDecember, kToday);
    QVERIFY2(points.ok(), qPrintable(points.errorText()));
    QVERIFY(points.value().isEmpty());
}

// After the settings and findings tables are dropped, loading falls back to the defaults, while
// saving and storing both succeed, so the tables are created when needed.
void TestCheckRun::olderStoreGetsItsTables()
{
    CheckStore store;
    QSqlQuery query(store.db());
    QVERIFY(query.exec(QStringLiteral("DROP TABLE Pruefregel")));
    QVERIFY(query.exec(QStringLiteral("DROP TABLE Pruefpunkt")));
    QCOMPARE(loadRuleSettings(store.db()).value(), defaultRuleSettings());

    RuleSettings settings = defaultRuleSettings();
    settings[int(Rule::ScannerClock)].limits[0] = 3.0;
    QVERIFY(saveRuleSettings(store.db(), settings).ok());
    QCOMPARE(loadRuleSettings(store.db()).value(), settings);
    QVERIFY(
        storeCheckList(store.db(), {makeCheckPoint(Rule::FutureDate, QDate(2026, 12, 24), 0, 1004, 7, "Text")}).ok());
    // The stored row keeps the rule by its code and the visit id passed to makeCheckPoint.
    QCOMPARE(store.value(QStringLiteral("SELECT PP_Regel || ' ' || PP_Besuch FROM Pruefpunkt")).toString(),
             QStringLiteral("ZUKUNFT 7"));
}

void TestCheckRun::missedVisitsFollowTheStoredPlan()
{
    CheckStore store;
    QSqlQuery query(store.db());
    // Site 1004 was number 999 when its fortnightly Thursday was planned; the plan follows the site's key. Site 1007
    // is inactive, and a row naming no interval has no plan to read.
    QVERIFY(query.exec(QStringLiteral("UPDATE Objekte SET O_Aktiv = 0 WHERE O_Nr = 1007")));
    // The first row starts on Thursday 26.11.2026, so its fortnightly dates in December are 10.12
    // and 24.12; the other two rows add no dates.
    QVERIFY(query.exec(QStringLiteral(
        "INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Taetigkeit, TS_Modus, TS_StartDatum, TS_Wtag, TS_Dauer) "
        "VALUES (1, 1, 999, 3, 2, '2026-11-26', '---D---', 45), (2, 2, 1007, 3, 1, '2026-11-02', 'MDMDF--', 30), "
        "(3, 1, 1004, 3, 99, '2026-11-02', 'MDMDF--', 30)")));
    // This posting on 10.12 matches the first planned Thursday, so only 24.12 is reported as
    // missed.
    store.addWork(1001, "10.12.2026 06:00", 1.0);
    const auto points = checkPeriod(store.db(), kDecember, kToday);
    QVERIFY2(points.ok(), qPrintable(points.errorText()));
    QStringList missed;
    for (const CheckPoint &point : points.value())
        if (point.rule == Rule::MissedVisit)
            missed << point.date.toString(QStringLiteral("dd.MM.")) + u' ' + QString::number(point.objNr);
    QCOMPARE(missed, (QStringList{"24.12. 1004"}));
}

void TestCheckRun::monthCloseWaitsForCriticalFindings_data()
{
    // Each row names the faults to inject and the expected start of the error text; an empty
    // message means the close must succeed.
    QTest::addColumn<QString>("faults");
    QTest::addColumn<QString>("message"); ///< empty: the month closes
    QTest::addRow("clean month") << ""
                                 << "";
    QTest::addRow("warnings only") << "long day"
                                   << "";
    // A missing end dated in November is a critical finding outside the month being closed, so it
    // does not block the close.
    QTest::addRow("critical in another month") << "November"
                                               << "";
    QTest::addRow("one critical")
        << "missing end"
        << "Der Monat 12.2026 hat noch 1 kritischen Prüfpunkt und lässt sich nicht abschließen. Bitte erst die "
           "\"Prüfliste\" des Monats abarbeiten.";
    // A long day added to two critical faults does not raise the count, and the count of 2 selects
    // the plural wording.
    QTest::addRow("two critical")
        << "missing end,unknown staff,long day"
        << "Der Monat 12.2026 hat noch 2 kritische Prüfpunkte und lässt sich nicht abschließen. Bitte erst die "
           "\"Prüfliste\" des Monats abarbeiten.";
    // Only this prefix is compared, because the database's own error text follows the line break.
    QTest::addRow("no master data") << "no staff table"
                                    << "Die gebuchten Daten konnten nicht gelesen werden:\n";
}

void TestCheckRun::monthCloseWaitsForCriticalFindings()
{
    QFETCH(QString, faults);
    QFETCH(QString, message);
    CheckStore store;
    // This baseline posting means every row has something booked in December.
    store.addWork(1001, "02.12.2026 06:00", 4.0);
    QSqlQuery query(store.db());
    if (faults.contains(QStringLiteral("long day")))
        store.addWork(1001, "07.12.2026 06:00", 10.5);
    if (faults.contains(QStringLiteral("November"))) {
        const qint64 open = store.addWork(1001, "30.11.2026 06:00", 1.0);
        QVERIFY(query.exec(QStringLiteral("UPDATE MdePJ SET SC_EndPers = NULL WHERE SC_ID = %1").arg(open)));
    }
    if (faults.contains(QStringLiteral("missing end"))) {
        const qint64 open = store.addWork(1002, "03.12.2026 06:10", 1.0);
        QVERIFY(query.exec(QStringLiteral("UPDATE MdePJ SET SC_EndPers = NULL WHERE SC_ID = %1").arg(open)));
    }
    if (faults.contains(QStringLiteral("unknown staff")))
        store.addWork(1099, "04.12.2026 08:00", 1.0);
    if (faults.contains(QStringLiteral("no staff table")))
        QVERIFY(query.exec(QStringLiteral("DROP TABLE Personal")));

    const QDate december(2026, 12, 1);
    // noCriticalFindings(kToday) is the condition closeMonth consults before it changes the
    // month's state.
    const auto done =
        tekvora::records::closeMonth(store.db(), december, CheckStore::origin(), noCriticalFindings(kToday));
    const auto months = tekvora::records::listMonths(store.db());
    QVERIFY(months.ok());
    const auto state = months.value().first().state;
    if (message.isEmpty()) {
        QVERIFY2(done.ok(), qPrintable(done.errorText()));
        QCOMPARE(state, tekvora::records::MonthState::Closed);
        return;
    }
    QVERIFY(!done.ok());
    // startsWith lets the expected texts omit whatever closeMonth appends after them.
    QVERIFY2(done.errorText().startsWith(message), qPrintable(done.errorText()));
    QCOMPARE(state, tekvora::records::MonthState::Open);
    // A refused close also leaves Korrektur without rows, so a failed condition writes nothing.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM Korrektur")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestCheckRun)
#include "TestCheckRun.moc"
