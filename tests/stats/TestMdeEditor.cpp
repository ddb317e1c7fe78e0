/*
 * Exercises MdeEditor on a StatsFixture database in which visits live in MdeObj and person records
 * in MdePJ, each person pointing at its visit through SC_Ref. Covers end times derived from
 * durations rounded to whole minutes, person edits that keep the visit's person and job totals in
 * step, the links that new rows take over, deletes that follow SC_Ref, bulk cleanup over a date
 * range, and rejection of unusable durations. Every test builds its own fixture, so ids start
 * afresh and nothing carries over between tests.
 */
#include "StatsFixture.h"
#include "stats/MdeEditor.h"

#include <QTest>

using namespace tekvora::stats;
using tekvora::test::StatsFixture;

namespace {

// Turns a "dd.MM.yyyy hh:mm" text into the form the fixture reports for the date columns, so that
// expected values compare as strings.
QString stored(const QString &text)
{
    return StatsFixture::stored(StatsFixture::at(text));
}

} // namespace

class TestMdeEditor : public QObject
{
    Q_OBJECT

private slots:
    void endTimeToTheWholeMinute_data();
    void endTimeToTheWholeMinute();
    void editingVisitMovesItsEnd();
    void personRecordsKeepVisitTotals();
    void personEditCountsForItsOwnVisit();
    void newPersonTakesTheVisitsLinks();
    void deletingVisitDeletesItsPersons();
    void longVisitsGoTenHoursStay();
    void zeroEntriesGo();
    void badDurationChangesNothing_data();
    void badDurationChangesNothing();
};

void TestMdeEditor::endTimeToTheWholeMinute_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("end");

    // 1.5 h is 90 minutes, giving 09:30. 1/120 h is exactly half a minute and rounds to even 0;
    // 0.025 h is 1.5 minutes and rounds to 2. 0.333 h is 19.98 minutes, giving 08:20, and 17 h
    // from 08:00 crosses midnight to 01:00.
    QTest::addRow("1.5 h") << 1.5 << "01.12.2026 09:30";
    QTest::addRow("half a minute rounds to even 0") << 1.0 / 120 << "01.12.2026 08:00";
    QTest::addRow("1.5 minutes round to even 2") << 0.025 << "01.12.2026 08:02";
    QTest::addRow("0.333 h") << 0.333 << "01.12.2026 08:20";
    QTest::addRow("over midnight") << 17.0 << "02.12.2026 01:00";
}

void TestMdeEditor::endTimeToTheWholeMinute()
{
    QFETCH(double, hours);
    QFETCH(QString, end);
    QCOMPARE(endFromDuration(StatsFixture::at(QStringLiteral("01.12.2026 08:00")), hours), StatsFixture::at(end));
}

void TestMdeEditor::editingVisitMovesItsEnd()
{
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("01.12.2026 08:00"), 1.5);
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EndTime FROM MdeObj")).toString(), stored("01.12.2026 09:30"));

    MdeEditor editor(fx.db(), StatsFixture::origin());
    // The new duration of 2.0 h from the unchanged 08:00 start moves the stored end to 10:00.
    const tekvora::app::Result<> updated = editor.updateVisit(visit, {12, QStringLiteral("Kirche"), 2.0});
    QVERIFY2(updated, qPrintable(updated.errorText()));
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EndTime FROM MdeObj")).toString(), stored("01.12.2026 10:00"));
    // SQLite concatenates site number, name and duration, so the real 2.0 appears as "2.0".
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_ObjNr || SC_ObjBez || SC_Dauer FROM MdeObj")).toString(),
             QStringLiteral("12Kirche2.0"));
}

void TestMdeEditor::personRecordsKeepVisitTotals()
{
    StatsFixture fx;
    // The trailing 1.0 and 0.75 are the visit's person and job totals, which match the one person
    // added next.
    const qint64 visit = fx.addVisit(QStringLiteral("01.12.2026 08:00"), 3.0, 1, QStringLiteral("Haus"), 1.0, 0.75);
    fx.addPerson(visit, QStringLiteral("01.12.2026 08:00"), 1.0, 0.75);
    MdeEditor editor(fx.db(), StatsFixture::origin());
    const QString totals = QStringLiteral("SELECT SC_DauerPers || '/' || SC_DauerJob FROM MdeObj");

    // Inserting adds the new person's hours to the visit: 1.0 + 0.5 = 1.5 and 0.75 + 0.25 = 1.0.
    const auto added = editor.insertPerson(visit, {8, QStringLiteral("Meier"), 4, QStringLiteral("Rasen"), 0.5, 0.25});
    QVERIFY2(added, qPrintable(added.errorText()));
    QCOMPARE(fx.value(totals).toString(), QStringLiteral("1.5/1.0"));

    // Updating replaces the person's share: 1.0 + 2.0 = 3.0 and 0.75 + 0.5 = 1.25. Its ends count
    // from the 08:00 visit start: 2.0 h gives 10:00, 0.5 h gives 08:30.
    QVERIFY(editor.updatePerson(added.value(), {8, QStringLiteral("Meier"), 4, QStringLiteral("Rasen"), 2.0, 0.5}));
    QCOMPARE(fx.value(totals).toString(), QStringLiteral("3.0/1.25"));
    QCOMPARE(
        fx.value(QStringLiteral("SELECT SC_EndPers || '/' || SC_EndJob FROM MdePJ WHERE SC_ID = %1").arg(added.value()))
            .toString(),
        stored("01.12.2026 10:00") + QLatin1Char('/') + stored("01.12.2026 08:30"));

    // Deleting takes the share back out, leaving the fixture person's totals and its single row.
    QVERIFY(editor.deletePerson(added.value()));
    QCOMPARE(fx.value(totals).toString(), QStringLiteral("1.0/0.75"));
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM MdePJ")).toInt(), 1);
}

void TestMdeEditor::personEditCountsForItsOwnVisit()
{
    // Two visits of one site on one day: the editing list shows both visits' persons under either.
    StatsFixture fx;
    // Same site and day for both visits, so only SC_Ref tells their persons apart.
    const qint64 first = fx.addVisit(QStringLiteral("01.12.2026 08:00"), 1.0, 1, QStringLiteral("Haus"), 1.0, 1.0);
    const qint64 second = fx.addVisit(QStringLiteral("01.12.2026 14:00"), 1.0, 1, QStringLiteral("Haus"), 1.0, 1.0);
    fx.addPerson(first, QStringLiteral("01.12.2026 08:00"), 1.0, 1.0);
    const qint64 person = fx.addPerson(second, QStringLiteral("01.12.2026 14:00"), 1.0, 1.0);

    MdeEditor editor(fx.db(), StatsFixture::origin());
    // Only the second visit takes the new totals of 1.5 and 0.5; the first keeps 1.0, so totals
    // follow the person's own visit.
    QVERIFY(editor.updatePerson(person, {7, QStringLiteral("Müller"), 3, QStringLiteral("x"), 1.5, 0.5}));
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerPers FROM MdeObj WHERE SC_ID = %1").arg(first)).toDouble(), 1.0);
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerPers FROM MdeObj WHERE SC_ID = %1").arg(second)).toDouble(), 1.5);
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_DauerJob FROM MdeObj WHERE SC_ID = %1").arg(second)).toDouble(), 0.5);
}

void TestMdeEditor::newPersonTakesTheVisitsLinks()
{
    StatsFixture fx;
    fx.addVisit(QStringLiteral("01.12.2026 08:00"), 1.0);
    MdeEditor editor(fx.db(), StatsFixture::origin());
    // Becomes id 2 after the fixture's visit. It takes entry type 1, no reference or tour, the
    // start day at midnight as tour date, and an end of 07:15 + 1.25 h = 08:30.
    const auto visit =
        editor.insertVisit(StatsFixture::at(QStringLiteral("03.12.2026 07:15")), {42, QStringLiteral("Bad"), 1.25});
    QVERIFY2(visit, qPrintable(visit.errorText()));
    QCOMPARE(visit.value(), 2);
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EntryType || '|' || SC_Ref || '|' || SC_TourID || '|' || SC_TourDate "
                                     "|| '|' || SC_EndTime FROM MdeObj WHERE SC_ID = 2"))
                 .toString(),
             QStringLiteral("1|0|0|2026-12-03 00:00:00|2026-12-03 08:30:00"));

    // With zero hours the person's start and job end both equal the visit start; it takes entry
    // type 3, SC_Ref 2, and the visit's site number, name and tour date.
    const auto person = editor.insertPerson(visit.value(), {5, QStringLiteral("Kurz"), 0, {}, 0.0, 0.0});
    QVERIFY(person);
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_EntryType || '|' || SC_Ref || '|' || SC_ObjNr || '|' || SC_ObjBez || "
                                     "'|' || SC_TourDate || '|' || SC_StartPers || '|' || SC_EndJob FROM MdePJ"))
                 .toString(),
             QStringLiteral("3|2|42|Bad|2026-12-03 00:00:00|2026-12-03 07:15:00|2026-12-03 07:15:00"));
}

void TestMdeEditor::deletingVisitDeletesItsPersons()
{
    StatsFixture fx;
    // Deleting the first visit must remove both of its persons, even the one on another day and
    // site, and leave the second visit and its person.
    const qint64 visit = fx.addVisit(QStringLiteral("01.12.2026 08:00"), 1.0, 1);
    const qint64 other = fx.addVisit(QStringLiteral("01.12.2026 10:00"), 1.0, 1);
    fx.addPerson(visit, QStringLiteral("01.12.2026 08:00"), 1.0, 1.0, 7, 1);
    fx.addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0, 7, 99); // another day and site
    fx.addPerson(other, QStringLiteral("01.12.2026 10:00"), 1.0, 1.0, 7, 1);

    MdeEditor editor(fx.db(), StatsFixture::origin());
    QVERIFY(editor.deleteVisit(visit));
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(SC_Ref) FROM MdePJ")).toString(), QString::number(other));
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(SC_ID) FROM MdeObj")).toString(), QString::number(other));
}

void TestMdeEditor::longVisitsGoTenHoursStay()
{
    StatsFixture fx;
    // Across December 2026: the visit of exactly 10.0 h stays, the 10.01 h visit goes together
    // with its person, the 11.0 h visit at midnight after the range goes, and the 12.0 h visit a
    // minute later stays. The count of 2 counts visits only.
    fx.addVisit(QStringLiteral("01.12.2026 08:00"), 10.0);
    const qint64 longer = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 10.01);
    fx.addPerson(longer, QStringLiteral("02.12.2026 08:00"), 10.0, 10.0);
    fx.addVisit(QStringLiteral("01.01.2027 00:00"), 11.0); // the day after the end still counts here
    fx.addVisit(QStringLiteral("01.01.2027 00:01"), 12.0);

    MdeEditor editor(fx.db(), StatsFixture::origin());
    const auto count = editor.deleteLongVisits({QDate(2026, 12, 1), QDate(2026, 12, 31)});
    QVERIFY2(count, qPrintable(count.errorText()));
    QCOMPARE(count.value(), 2);
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(SC_Dauer, '/') FROM MdeObj")).toString(),
             QStringLiteral("10.0/12.0"));
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM MdePJ")).toInt(), 0);
}

void TestMdeEditor::zeroEntriesGo()
{
    StatsFixture fx;
    // The zero-hour visit goes although its person total is 0.5, and the visit of 1.0 h stays
    // although its totals are zero. The 0.0 h visit at midnight after the range stays.
    const qint64 empty = fx.addVisit(QStringLiteral("01.12.2026 08:00"), 0.0, 1, QStringLiteral("Haus"), 0.5, 0.0);
    const qint64 kept = fx.addVisit(QStringLiteral("02.12.2026 08:00"), 1.0, 1, QStringLiteral("Haus"), 0.0, 0.0);
    fx.addVisit(QStringLiteral("01.01.2027 00:00"), 0.0);
    fx.addPerson(empty, QStringLiteral("01.12.2026 08:00"), 0.5, 0.0);
    fx.addPerson(kept, QStringLiteral("02.12.2026 08:00"), 0.0, 0.0);

    MdeEditor editor(fx.db(), StatsFixture::origin());
    QVERIFY(editor.deleteZeroEntries({QDate(2026, 12, 1), QDate(2026, 12, 31)}));
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(SC_StartTime, '/') FROM MdeObj")).toString(),
             stored("02.12.2026 08:00") + QLatin1Char('/') + stored("01.01.2027 00:00"));
    // The 0.5 h person of the deleted visit remains and the zero-hour person of the kept visit
    // goes, so each table is judged by its own durations.
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(SC_Ref) FROM MdePJ")).toString(), QString::number(empty));
}

void TestMdeEditor::badDurationChangesNothing_data()
{
    QTest::addColumn<double>("hours");
    // A negative value, NaN and a value above 100000 h all lie outside the allowed range.
    QTest::addRow("negative") << -0.5;
    QTest::addRow("not a number") << std::nan("");
    QTest::addRow("absurd") << 1e12;
}

void TestMdeEditor::badDurationChangesNothing()
{
    QFETCH(double, hours);
    StatsFixture fx;
    const qint64 visit = fx.addVisit(QStringLiteral("01.12.2026 08:00"), 1.0, 1, QStringLiteral("Haus"), 1.0, 1.0);
    const qint64 person = fx.addPerson(visit, QStringLiteral("01.12.2026 08:00"), 1.0, 1.0);
    MdeEditor editor(fx.db(), StatsFixture::origin());
    // The visit update must fail with the range message.
    const tekvora::app::Result<> updated = editor.updateVisit(visit, {1, QStringLiteral("Haus"), hours});
    QVERIFY(!updated);
    QCOMPARE(updated.errorText(), QStringLiteral("Die Dauer muss zwischen 0 und 100000 Stunden liegen."));
    // Person updates and inserts must refuse the same durations, whether given as job or person
    // hours.
    QVERIFY(!editor.updatePerson(person, {7, QStringLiteral("Müller"), 3, {}, 1.0, hours}));
    QVERIFY(!editor.insertPerson(visit, {7, QStringLiteral("Müller"), 3, {}, hours, 0.0}));
    // The visit still holds 1.0 for duration and both totals, shown here as concatenated text.
    QCOMPARE(fx.value(QStringLiteral("SELECT SC_Dauer || SC_DauerPers || SC_DauerJob FROM MdeObj")).toString(),
             QStringLiteral("1.01.01.0"));
    // One person row whose job hours still sum to 1.0, giving "1" and "1.0" run together.
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) || SUM(SC_DauerJob) FROM MdePJ")).toString(),
             QStringLiteral("11.0"));
}

QTEST_GUILESS_MAIN(TestMdeEditor)
#include "TestMdeEditor.moc"
