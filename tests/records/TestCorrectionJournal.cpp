/*
 * Checks that every path changing posted visits, person records or raw scans writes one correction
 * journal row per changed field, that a failure undoes data and journal together, and that a
 * closed month blocks every path until it is reopened with a reason. take() runs one Path against
 * the records JournalFixture seeds, through stats::MdeEditor or the posting functions. addPaths()
 * holds the journal rows each path must write and is shared by two tests. Further tests cover
 * posting raw scans of a closed month, the company setting that demands a reason, and the list of
 * recent reasons.
 */
#include "JournalFixture.h"
#include "posting/ScanCorrections.h"
#include "posting/ScanPosting.h"
#include "records/MonthClose.h"
#include "support/RecordingProgress.h"
#include "records/CorrectionSession.h"
#include "records/RecordsTexts.h"
#include "stats/MdeEditor.h"
#include "stats/StatsTables.h"

#include <QSqlQuery>
#include <QTest>

using namespace tekvora;
using test::JournalFixture;
using test::StatsFixture;

namespace {

/// Every path by which a person changes posted or raw records.
enum class Path {
    UpdateVisit,
    InsertVisit,
    DeleteVisit,
    UpdatePerson,
    InsertPerson,
    DeletePerson,
    DeleteZeroEntries,
    DeleteLongVisits,
    CorrectScan,
    DeleteScan,
    EmptyTables,
};

// December 2026 holds the fixture's records, so the period-wide deletions reach them.
const stats::StatsPeriod kDecember{QDate(2026, 12, 1), QDate(2026, 12, 31)};

// Every path uses record id 1 or the December period, relying on the records the fixture seeds.
app::Result<> take(QSqlDatabase db, Path path, const records::CorrectionOrigin &origin)
{
    stats::MdeEditor editor(db, origin);
    // Turns a result that carries a value into an empty result that keeps only its error, so every
    // case returns the same type.
    const auto done = [](const auto &result) { return result ? app::Result<>() : app::Result<>(result.error()); };
    switch (path) {
    case Path::UpdateVisit:
        return editor.updateVisit(1, {1, QStringLiteral("Haus"), 2.0});
    case Path::InsertVisit:
        return done(
            editor.insertVisit(StatsFixture::at(QStringLiteral("03.12.2026 07:00")), {2, QStringLiteral("Hof"), 0.5}));
    case Path::DeleteVisit:
        return editor.deleteVisit(1);
    case Path::UpdatePerson:
        return editor.updatePerson(1, {7, QStringLiteral("Müller"), 3, QStringLiteral("Fenster putzen"), 1.5, 1.0});
    case Path::InsertPerson:
        return done(editor.insertPerson(1, {8, QStringLiteral("Kern"), 0, QString(), 0.5, 0.0}));
    case Path::DeletePerson:
        return editor.deletePerson(1);
    case Path::DeleteZeroEntries:
        return editor.deleteZeroEntries(kDecember);
    case Path::DeleteLongVisits:
        return done(editor.deleteLongVisits(kDecember));
    case Path::CorrectScan:
        return posting::saveScanCorrection(db, 1, {{QStringLiteral("SC_Dauer"), 2.0}}, origin);
    case Path::DeleteScan:
        return posting::deleteScanRecord(db, 1, origin);
    case Path::EmptyTables:
        // The expected rows show all three visits and the person deleted, so this date lies after
        // every seeded record.
        return done(stats::emptyStatisticsTables(db, origin, QDate(2030, 1, 1)));
    }
    // Reached only by a value outside the enum, and then reports success.
    return {};
}

// Each entry reads "table id", split at the first blank. The fixture renders the record as the
// store holds it now, so deleted records must be rendered before the change and added ones after
// it.
QStringList wholeRecords(const JournalFixture &fx, QChar sign, const QStringList &records)
{
    QStringList rows;
    for (const QString &record : records)
        rows << fx.wholeRecord(sign, record.section(u' ', 0, 0), record.section(u' ', 1).toLongLong());
    return rows;
}

// Snapshot of the three changeable tables, compared before and after to show nothing moved.
QStringList allData(const JournalFixture &fx)
{
    QStringList all;
    for (const QString &table : {QStringLiteral("MdeObj"), QStringLiteral("MdePJ"), QStringLiteral("Scanimp")})
        all << fx.dump(table);
    return all;
}

} // namespace

Q_DECLARE_METATYPE(Path)

class TestCorrectionJournal : public QObject
{
    Q_OBJECT

private slots:
    void everyPathJournalsItsFields_data();
    void everyPathJournalsItsFields();
    void aFailedChangeLeavesNoTrace_data();
    void aFailedChangeLeavesNoTrace();
    void aClosedMonthRefusesEveryPath_data();
    void aClosedMonthRefusesEveryPath();
    void postingRefusesScansOfAClosedMonth();
    void reasonRules_data();
    void reasonRules();
    void offersTheLastFiveReasons();
};

namespace {

// Changed rows read "table id field old>new"; added and deleted entries name whole records as
// "table id", which wholeRecords expands.
void addPaths()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("deleted");
    QTest::addRow("visit edited") << Path::UpdateVisit
                                  << QStringList{"MdeObj 1 SC_Dauer 1.5>2",
                                                 "MdeObj 1 SC_EndTime 2026-12-02 09:30:00>2026-12-02 10:00:00"}
                                  << QStringList() << QStringList();
    QTest::addRow("visit added") << Path::InsertVisit << QStringList() << QStringList{"MdeObj 4"} << QStringList();
    QTest::addRow("visit deleted") << Path::DeleteVisit << QStringList() << QStringList()
                                   << QStringList{"MdeObj 1", "MdePJ 1"};
    // Raising the person's hours from 1 to 1.5 also moves its end time and the visit's person
    // total.
    QTest::addRow("person edited") << Path::UpdatePerson
                                   << QStringList{"MdeObj 1 SC_DauerPers 1>1.5", "MdePJ 1 SC_DauerPers 1>1.5",
                                                  "MdePJ 1 SC_EndPers 2026-12-02 09:00:00>2026-12-02 09:30:00"}
                                   << QStringList() << QStringList();
    QTest::addRow("person added") << Path::InsertPerson << QStringList{"MdeObj 1 SC_DauerPers 1>1.5"}
                                  << QStringList{"MdePJ 2"} << QStringList();
    // Deleting the visit's only person zeroes both totals on the visit.
    QTest::addRow("person deleted") << Path::DeletePerson
                                    << QStringList{"MdeObj 1 SC_DauerJob 1>0", "MdeObj 1 SC_DauerPers 1>0"}
                                    << QStringList() << QStringList{"MdePJ 1"};
    QTest::addRow("zero entries") << Path::DeleteZeroEntries << QStringList() << QStringList()
                                  << QStringList{"MdeObj 2"};
    QTest::addRow("long visits") << Path::DeleteLongVisits << QStringList() << QStringList() << QStringList{"MdeObj 3"};
    // Raw scans are journaled like posted records, under table Scanimp.
    QTest::addRow("raw record corrected")
        << Path::CorrectScan << QStringList{"Scanimp 1 SC_Dauer 1>2"} << QStringList() << QStringList();
    QTest::addRow("raw record deleted") << Path::DeleteScan << QStringList() << QStringList()
                                        << QStringList{"Scanimp 1"};
    QTest::addRow("tables emptied") << Path::EmptyTables << QStringList() << QStringList()
                                    << QStringList{"MdeObj 1", "MdeObj 2", "MdeObj 3", "MdePJ 1"};
}

} // namespace

void TestCorrectionJournal::everyPathJournalsItsFields_data()
{
    addPaths();
}

void TestCorrectionJournal::everyPathJournalsItsFields()
{
    QFETCH(Path, path);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, added);
    QFETCH(QStringList, deleted);
    JournalFixture fx;
    // Rows for deleted records are taken now, while those records still exist.
    QStringList expected = changed + wholeRecords(fx, u'-', deleted);

    const app::Result<> done = take(fx.db(), path, StatsFixture::origin());
    QVERIFY2(done.ok(), qPrintable(done.errorText()));

    // Added records exist only after the change, so their rows are taken here; sorting makes the
    // comparison independent of write order.
    expected << wholeRecords(fx, u'+', added);
    expected.sort();
    QCOMPARE(fx.journal(), expected);
    // Every row says who, where, from which window and why.
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM Korrektur WHERE KR_Benutzer = 'prüfer' AND KR_Rechner = "
                                     "'büro-1' AND KR_Quelle = 'Test' AND KR_Grund = 'Tippfehler' AND KR_Zeit > ''"))
                 .toInt(),
             expected.size());
}

void TestCorrectionJournal::aFailedChangeLeavesNoTrace_data()
{
    // Each row holds a trigger that aborts with "gesperrt" at a different step.
    QTest::addColumn<QString>("trigger");
    // The store refuses the change itself, or only the journal row after the change went in.
    QTest::addRow("change refused") << QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON MdeObj BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    QTest::addRow("journal refused") << QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Korrektur WHEN NEW.KR_Tabelle = 'MdeObj' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
}

void TestCorrectionJournal::aFailedChangeLeavesNoTrace()
{
    QFETCH(QString, trigger);
    JournalFixture fx;
    // The second trigger is placed on Korrektur, so that table must exist first.
    test::createSchemaTables(fx.db(), {QStringLiteral("Korrektur")});
    QVERIFY(QSqlQuery(fx.db()).exec(trigger));
    const QStringList before = allData(fx);

    // The person record is written and journaled first; the visit's totals then fail.
    const app::Result<> done = take(fx.db(), Path::UpdatePerson, StatsFixture::origin());
    // The error carries the store's text, and neither the person record nor its journal row
    // survives, so the whole change is undone as one.
    QVERIFY(!done.ok());
    QVERIFY2(done.errorText().contains(QStringLiteral("gesperrt")), qPrintable(done.errorText()));
    QCOMPARE(allData(fx), before);
    QCOMPARE(fx.journal(), QStringList());
}

void TestCorrectionJournal::aClosedMonthRefusesEveryPath_data()
{
    addPaths();
}

void TestCorrectionJournal::aClosedMonthRefusesEveryPath()
{
    QFETCH(Path, path);
    JournalFixture fx;
    // Closing writes one journal row of its own, checked next.
    QVERIFY(records::closeMonth(fx.db(), QDate(2026, 12, 1), StatsFixture::origin()).ok());
    const QStringList before = allData(fx);
    const QStringList closing = fx.journal();
    QCOMPARE(closing, QStringList{"Monatsabschluss 202612 MA_Zustand offen>abgeschlossen"});

    // Every path, the period-wide and raw-scan ones included, must fail with the same text and
    // leave data and journal as they were.
    const app::Result<> done = take(fx.db(), path, StatsFixture::origin());
    QVERIFY(!done.ok());
    QCOMPARE(done.errorText(),
             QStringLiteral("Der Monat 12.2026 ist abgeschlossen: seine Daten lassen sich nicht mehr ändern."));
    QCOMPARE(allData(fx), before);
    QCOMPARE(fx.journal(), closing);

    // Reopened with a reason, the same change goes through.
    QVERIFY(records::reopenMonth(fx.db(), QDate(2026, 12, 1), StatsFixture::origin(QStringLiteral("Nachtrag"))).ok());
    // Changes after reopening are checked only for success, not for their journal rows.
    const app::Result<> again = take(fx.db(), path, StatsFixture::origin());
    QVERIFY2(again.ok(), qPrintable(again.errorText()));
}

void TestCorrectionJournal::postingRefusesScansOfAClosedMonth()
{
    JournalFixture fx;
    // A second raw scan on the same day as the fixture's scan 1, five minutes later and with
    // employee 7.
    QVERIFY(QSqlQuery(fx.db()).exec(QStringLiteral(
        "INSERT INTO Scanimp (SC_ID, SC_EntryType, SC_ObjNr, SC_PersNr, SC_TaetigNr, SC_TourType, SC_TourDate, "
        "SC_StartTime, SC_EndTime, SC_Dauer, SC_State, SC_Ref) VALUES (2, 3, 1, 7, 0, 9, '2026-12-02 00:00:00', "
        "'2026-12-02 08:05:00', '2026-12-02 09:00:00', 0.9, 0, 0)")));
    QVERIFY(records::closeMonth(fx.db(), QDate(2026, 12, 1), StatsFixture::origin()).ok());
    const QStringList before = allData(fx);

    test::RecordingProgress progress;
    // Posting fails for the whole day and lists each of its raw scans with start, site, employee
    // and activity.
    const app::Result<posting::PostedCounts> posted = posting::postRawScanRecords(fx.db(), progress);
    QVERIFY(!posted.ok());
    QCOMPARE(posted.errorText(), QStringLiteral("Die Scans vom 02.12.2026 gehören zum abgeschlossenen Monat 12.2026.\r"
                                                "Satz 1: 02.12.2026 08:00, Objekt 1, Mitarbeiter 0, Tätigkeit 0\r"
                                                "Satz 2: 02.12.2026 08:05, Objekt 1, Mitarbeiter 7, Tätigkeit 0"));
    QCOMPARE(allData(fx), before);
}

void TestCorrectionJournal::reasonRules_data()
{
    // A null setting leaves F_KorrGrundVerlangt without a value, as in a store that predates it.
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("saved");
    QTest::addRow("required, given") << QVariant(true) << QStringLiteral("Karte vergessen") << true;
    QTest::addRow("required, empty") << QVariant(true) << QString() << false;
    // Blanks count as no reason.
    QTest::addRow("required, blanks") << QVariant(true) << QStringLiteral("   ") << false;
    // A store without a value for the setting still demands a reason.
    QTest::addRow("older store, empty") << QVariant() << QString() << false;
    QTest::addRow("not required, empty") << QVariant(false) << QString() << true;
}

void TestCorrectionJournal::reasonRules()
{
    QFETCH(QVariant, setting);
    QFETCH(QString, reason);
    QFETCH(bool, saved);
    JournalFixture fx;
    test::createSchemaTables(fx.db(), {QStringLiteral("Firmen")});
    QSqlQuery insert(fx.db());
    insert.prepare(QStringLiteral("INSERT INTO Firmen (F_ID, F_KorrGrundVerlangt) VALUES (1, ?)"));
    insert.addBindValue(setting);
    QVERIFY(insert.exec());

    const app::Result<> done = take(fx.db(), Path::UpdateVisit, StatsFixture::origin(reason));
    QCOMPARE(done.ok(), saved);
    if (!saved)
        QCOMPARE(done.errorText(), QStringLiteral("Bitte einen Grund der Änderung angeben: \"Grund für Korrekturen "
                                                  "verlangen\" ist eingeschaltet."));
    // A refused change leaves the seeded 1.5 in place.
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_Dauer FROM MdeObj WHERE SC_ID = 1")).toDouble(), saved ? 2.0 : 1.5);
}

void TestCorrectionJournal::offersTheLastFiveReasons()
{
    JournalFixture fx;
    // With no journal rows there is nothing to offer.
    QCOMPARE(records::recentReasons(fx.db()), QStringList());
    double hours = 2.0;
    // Seven edits with "zwei" used twice; hours grows by one each time, so every edit changes the
    // duration and carries its reason.
    for (const char *reason : {"eins", "zwei", "drei", "zwei", "vier", "fünf", "sechs"}) {
        stats::MdeEditor editor(fx.db(), StatsFixture::origin(QString::fromUtf8(reason)));
        QVERIFY(editor.updateVisit(1, {1, QStringLiteral("Haus"), hours += 1.0}).ok());
    }
    // Newest first, each reason once at its latest use and cut at five: "eins" drops out and the
    // second "zwei" puts it ahead of "drei".
    QCOMPARE(records::recentReasons(fx.db()), (QStringList{"sechs", "fünf", "vier", "zwei", "drei"}));
}

QTEST_GUILESS_MAIN(TestCorrectionJournal)
#include "TestCorrectionJournal.moc"
