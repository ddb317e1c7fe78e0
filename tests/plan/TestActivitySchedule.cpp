/*
 * Checks ActivitySchedule, which turns a first date, an interval in weeks and a seven-place
 * weekday text into the days an activity is due. dueDays holds hand-counted cases for each shipped
 * interval and for edge cases of start weekday, year ends, leap days and odd weekday texts.
 * matchesASteppedExpansion compares dueDays with steppedDays over many first dates, and
 * everyShippedIntervalHasACase keeps the template and the hand-counted rows in step.
 */
#include "db/TemplateDatabase.h"
#include "plan/ActivitySchedule.h"

#include <QtTest>

using tekvora::plan::ActivitySchedule;
using tekvora::stats::StatsPeriod;

namespace {

/// `AI_Wochen` of the shipped interval with that name, so the cases follow the template.
int shippedWeeks(const QString &text)
{
    // qFatal ends the process, so a name missing from the template stops the whole run.
    for (const tekvora::db::ExecutionInterval &interval : tekvora::db::templateIntervals())
        if (interval.text == text)
            return interval.weeks;
    qFatal("no shipped interval %s", qPrintable(text));
}

/// The same rule worked out another way: from the Monday of the first date, step a whole interval of weeks at a
/// time and take the marked days of each such week from the first date on.
QList<QDate> steppedDays(const QDate &first, int weeks, const QString &weekdays, const QDate &from, const QDate &to)
{
    // ISO weekday numbers, 1 for Monday to 7 for Sunday: place i of the text stands for day i + 1;
    // any letter marks it, anything else such as '-' leaves it off.
    QSet<int> marked;
    // Only the first seven places count, and a shorter text leaves the remaining days off, so "MD"
    // marks Monday and Tuesday.
    for (int i = 0; i < qMin(7, int(weekdays.size())); ++i)
        if (weekdays.at(i).isLetter())
            marked << i + 1;
    // An empty or all-off text falls back to the weekday of the first date.
    if (marked.isEmpty())
        marked << first.dayOfWeek();
    QList<QDate> result;
    // Thursday 2024-01-11 has dayOfWeek 4, so addDays(-3) gives Monday 2024-01-08. Each step adds
    // 7 * weeks days, so weeks count from that Monday, not by calendar week numbers.
    for (QDate monday = first.addDays(1 - first.dayOfWeek()); monday <= to; monday = monday.addDays(7 * weeks)) {
        for (int offset = 0; offset < 7; ++offset) {
            const QDate day = monday.addDays(offset);
            // Days of the starting week before the first date are dropped, as are days outside
            // from..to.
            if (marked.contains(day.dayOfWeek()) && day >= first && day >= from && day <= to)
                result << day;
        }
        // With weeks 0 the step adds nothing and the loop would never end; breaking after the
        // first week makes the interval due in that week only.
        if (weeks == 0)
            break;
    }
    return result;
}

QList<QDate> days(const QStringList &isoDates)
{
    QList<QDate> result;
    for (const QString &iso : isoDates)
        result << QDate::fromString(iso, Qt::ISODate);
    return result;
}

} // namespace

class TestActivitySchedule : public QObject
{
    Q_OBJECT

private slots:
    void dueDays_data();
    void dueDays();
    void everyShippedIntervalHasACase();
    void matchesASteppedExpansion_data();
    void matchesASteppedExpansion();
};

void TestActivitySchedule::dueDays_data()
{
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<QDate>>("due");

    // One case per shipped interval (named as "AusfIV" names it), checked against a hand count.
    QTest::addRow("einmalig: the week of the first date only")
        << QDate(2024, 1, 3) << shippedWeeks("einmalig") << "MDMDF--" << QDate(2024, 1, 1) << QDate(2024, 1, 31)
        << days({"2024-01-03", "2024-01-04", "2024-01-05"});
    QTest::addRow("wöchentlich") << QDate(2024, 1, 1) << shippedWeeks("wöchentlich") << "M-M----" << QDate(2024, 1, 1)
                                 << QDate(2024, 1, 21)
                                 << days({"2024-01-01", "2024-01-03", "2024-01-08", "2024-01-10", "2024-01-15",
                                          "2024-01-17"});
    QTest::addRow("14-tägig") << QDate(2024, 1, 2) << shippedWeeks("14-tägig") << "-D-----" << QDate(2024, 1, 1)
                              << QDate(2024, 1, 31) << days({"2024-01-02", "2024-01-16", "2024-01-30"});
    QTest::addRow("alle 3 Wochen") << QDate(2024, 1, 5) << shippedWeeks("alle 3 Wochen") << "----F--"
                                   << QDate(2024, 1, 1) << QDate(2024, 2, 29)
                                   << days({"2024-01-05", "2024-01-26", "2024-02-16"});
    // Expected Mondays are 28 days apart: 1 Jan, 29 Jan, 26 Feb, 25 Mar.
    QTest::addRow("monatlich: every fourth week, not the same date")
        << QDate(2024, 1, 1) << shippedWeeks("monatlich") << "M------" << QDate(2024, 1, 1) << QDate(2024, 3, 31)
        << days({"2024-01-01", "2024-01-29", "2024-02-26", "2024-03-25"});
    // Each expected Monday is 91 days after the one before; 1 January plus 31 + 29 + 31 days is 1
    // April, so the leap day shifts nothing.
    QTest::addRow("quartalsweise, over a leap day")
        << QDate(2024, 1, 1) << shippedWeeks("quartalsweise") << "M------" << QDate(2024, 1, 1) << QDate(2024, 12, 31)
        << days({"2024-01-01", "2024-04-01", "2024-07-01", "2024-09-30", "2024-12-30"});
    QTest::addRow("halbjährlich") << QDate(2024, 1, 1) << shippedWeeks("halbjährlich") << "M------" << QDate(2024, 1, 1)
                                  << QDate(2024, 12, 31) << days({"2024-01-01", "2024-07-01", "2024-12-30"});
    // 52 weeks are 364 days, and 2024 has 366, so the dates after 1 January 2024 are 30 December
    // 2024 and 29 December 2025.
    QTest::addRow("jährlich: 52 weeks, so twice in 2024, a leap year")
        << QDate(2024, 1, 1) << shippedWeeks("jährlich") << "M------" << QDate(2024, 1, 1) << QDate(2026, 1, 31)
        << days({"2024-01-01", "2024-12-30", "2025-12-29"});

    // Monday the 8th and Tuesday the 9th lie in the period but before the first date.
    QTest::addRow("start on a Wednesday: nothing earlier that week")
        << QDate(2024, 1, 10) << 1 << "MDMDF--" << QDate(2024, 1, 8) << QDate(2024, 1, 21)
        << days({"2024-01-10", "2024-01-11", "2024-01-12", "2024-01-15", "2024-01-16", "2024-01-17", "2024-01-18",
                 "2024-01-19"});
    // The counting week starts Monday the 8th, where only Friday the 12th is on or after the first
    // date; the week of the 15th is skipped and the week of the 22nd is due on three days.
    QTest::addRow("start on a Thursday, fortnightly: weeks count from its Monday")
        << QDate(2024, 1, 11) << 2 << "M-M-F--" << QDate(2024, 1, 8) << QDate(2024, 1, 28)
        << days({"2024-01-12", "2024-01-22", "2024-01-24", "2024-01-26"});
    QTest::addRow("period before the first date")
        << QDate(2024, 3, 4) << 1 << "MDMDFSS" << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QList<QDate>();
    QTest::addRow("period over the first date")
        << QDate(2024, 3, 4) << 1 << "M------" << QDate(2024, 2, 26) << QDate(2024, 3, 10) << days({"2024-03-04"});
    // Steps stay 14 days across the year end: 16 and 30 December, then 13 and 27 January.
    QTest::addRow("year boundary") << QDate(2024, 12, 16) << 2 << "M------" << QDate(2024, 12, 1) << QDate(2025, 1, 31)
                                   << days({"2024-12-16", "2024-12-30", "2025-01-13", "2025-01-27"});
    // Stepping 21 days from 7 December gives 28 December and 18 January, whatever the week numbers
    // of 2020.
    QTest::addRow("year boundary after a year of 53 calendar weeks")
        << QDate(2020, 12, 7) << 3 << "M------" << QDate(2020, 12, 1) << QDate(2021, 1, 31)
        << days({"2020-12-07", "2020-12-28", "2021-01-18"});
    QTest::addRow("leap day 2024") << QDate(2024, 2, 1) << 1 << "---D---" << QDate(2024, 2, 1) << QDate(2024, 3, 7)
                                   << days({"2024-02-01", "2024-02-08", "2024-02-15", "2024-02-22", "2024-02-29",
                                            "2024-03-07"});
    // 3 January plus 8 weeks is 28 February 2000, so that counting week includes 29 February.
    QTest::addRow("leap day 2000, a leap century")
        << QDate(2000, 1, 3) << 4 << "MDMDF--" << QDate(2000, 2, 28) << QDate(2000, 3, 3)
        << days({"2000-02-28", "2000-02-29", "2000-03-01", "2000-03-02", "2000-03-03"});
    // The last place marks Sunday; 28 February plus 7 days is 7 March, since February 2100 has 28
    // days.
    QTest::addRow("2100 has no leap day") << QDate(2100, 1, 4) << 1 << "------S" << QDate(2100, 2, 15)
                                          << QDate(2100, 3, 10) << days({"2100-02-21", "2100-02-28", "2100-03-07"});

    QTest::addRow("no weekday marked: the weekday of the first date")
        << QDate(2024, 1, 3) << 1 << "" << QDate(2024, 1, 1) << QDate(2024, 1, 31)
        << days({"2024-01-03", "2024-01-10", "2024-01-17", "2024-01-24", "2024-01-31"});
    QTest::addRow("all days off: the weekday of the first date")
        << QDate(2024, 1, 3) << 2 << "-------" << QDate(2024, 1, 1) << QDate(2024, 1, 31)
        << days({"2024-01-03", "2024-01-17", "2024-01-31"});
    QTest::addRow("once without weekdays: the first date")
        << QDate(2024, 1, 3) << 0 << "" << QDate(2023, 12, 1) << QDate(2024, 12, 31) << days({"2024-01-03"});
    QTest::addRow("short weekday text: missing places are days off")
        << QDate(2024, 1, 1) << 1 << "MD" << QDate(2024, 1, 1) << QDate(2024, 1, 14)
        << days({"2024-01-01", "2024-01-02", "2024-01-08", "2024-01-09"});
    QTest::addRow("no first date: never due")
        << QDate() << 1 << "MDMDFSS" << QDate(2024, 1, 1) << QDate(2024, 1, 31) << QList<QDate>();
    QTest::addRow("period ending before it starts")
        << QDate(2024, 1, 1) << 1 << "MDMDFSS" << QDate(2024, 1, 10) << QDate(2024, 1, 9) << QList<QDate>();
}

// The full list for the period and isDueOn for each of its days must agree.
void TestActivitySchedule::dueDays()
{
    QFETCH(QDate, firstDate);
    QFETCH(int, weeks);
    QFETCH(QString, weekdays);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<QDate>, due);

    const ActivitySchedule schedule{firstDate, weeks, weekdays};
    QCOMPARE(schedule.dueDays(StatsPeriod{from, to}), due);
    for (QDate day = from; day <= to; day = day.addDays(1))
        QCOMPARE(schedule.isDueOn(day), due.contains(day));
}

void TestActivitySchedule::everyShippedIntervalHasACase()
{
    // A further interval in the template needs its own row in dueDays.
    QStringList covered;
    for (const char *name : {"einmalig", "wöchentlich", "14-tägig", "alle 3 Wochen", "monatlich", "quartalsweise",
                             "halbjährlich", "jährlich"})
        covered << QString::fromUtf8(name);
    // The failure message is the missing interval's text. A listed name absent from the template
    // is caught by shippedWeeks in dueDays_data.
    for (const tekvora::db::ExecutionInterval &interval : tekvora::db::templateIntervals())
        QVERIFY2(covered.contains(interval.text), qPrintable(interval.text));
}

void TestActivitySchedule::matchesASteppedExpansion_data()
{
    QTest::addColumn<int>("weeks");
    QTest::addColumn<QString>("weekdays");
    for (const tekvora::db::ExecutionInterval &interval : tekvora::db::templateIntervals())
        for (const char *weekdays : {"MDMDF--", "M------", "---D--S", "------S", "-------", "", "MD"})
            QTest::addRow("%s, \"%s\"", qPrintable(interval.text), weekdays)
                << interval.weeks << QString::fromLatin1(weekdays);
}

void TestActivitySchedule::matchesASteppedExpansion()
{
    // First dates on every third day of two years, over a period across the leap day of 2028 and a year's end.
    QFETCH(int, weeks);
    QFETCH(QString, weekdays);
    const QDate from(2027, 11, 15);
    const QDate to(2029, 2, 10);
    // Stepping by 3 days, which shares no factor with 7, puts first dates on every weekday, some
    // before the period and some inside it.
    for (QDate first(2026, 6, 1); first < QDate(2028, 6, 1); first = first.addDays(3)) {
        const ActivitySchedule schedule{first, weeks, weekdays};
        QCOMPARE(schedule.dueDays(StatsPeriod{from, to}), steppedDays(first, weeks, weekdays, from, to));
    }
}

QTEST_GUILESS_MAIN(TestActivitySchedule)
#include "TestActivitySchedule.moc"
