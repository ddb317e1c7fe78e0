/*
 * Tests each check rule directly: ruleDef(rule).check runs with default settings on input built by
 * CheckInputBuilder from short record lines (addRecords). Most tables compare "date persNr" for
 * each finding in the order found, and checkCase also requires every finding to carry the rule's
 * severity. missedVisits compares "date objNr" instead. texts compares the full message of a
 * single finding. switchedOffRulesAndOrder runs all rules through runRules to check how they are
 * ordered and how disabling a rule or changing a limit takes effect. The builder fixes the period
 * and "today", so the cut-offs for future dates and visits still due are fixed.
 */
#include "CheckInputBuilder.h"
#include "checks/CheckRules.h"
#include "checks/CheckRun.h"

#include <QTest>

using namespace tekvora::checks;
using tekvora::test::CheckInputBuilder;

/// Each rule over a table of posted records, just inside and just outside its limits, across midnight and
/// the turn of the month; the findings are compared by their dates (and employee), a few by their whole text.
class TestCheckRules : public QObject
{
    Q_OBJECT

private slots:
    void missingEnd_data();
    // QTest runs each _data slot first and then its slot once per row. The slot only names the
    // rule for checkCase.
    void missingEnd() { checkCase(Rule::MissingEnd); }
    void twoSites_data();
    void twoSites() { checkCase(Rule::TwoSites); }
    void unknownNumbers_data();
    void unknownNumbers() { checkCase(Rule::UnknownNumber); }
    void futureDates_data();
    void futureDates() { checkCase(Rule::FutureDate); }
    void longDays_data();
    void longDays() { checkCase(Rule::LongDay); }
    void shortRests_data();
    void shortRests() { checkCase(Rule::ShortRest); }
    void shortPauses_data();
    void shortPauses() { checkCase(Rule::ShortPause); }
    void longVisits_data();
    void longVisits() { checkCase(Rule::LongVisit); }
    void monthlyHours_data();
    void monthlyHours() { checkCase(Rule::MonthlyHours); }
    void scannerClocks_data();
    void scannerClocks() { checkCase(Rule::ScannerClock); }
    void holidayWork_data();
    void holidayWork() { checkCase(Rule::HolidayWork); }
    void missedVisits_data();
    // missedVisits has its own body because its findings carry a site number and no staff number.
    void missedVisits();

    void texts_data();
    void texts();
    void switchedOffRulesAndOrder();

private:
    static void addColumns();
    static void checkCase(Rule rule);
};

namespace {

/// "1001 03.12.2026 06:10 90 1004 3": staff, start, minutes ("-" for no end), site, activity (both optional);
/// "O 1004 03.12.2026 06:10 480": a visit; "S 4711 03.12.2026 14:12:00 03.12.2026 14:17:00": a read of scanner 4711
/// at the computer's time, then the scanner's. "staff 1003 Minijob 0": the employee with employment and monthly
/// maximum (employment "-" for none, "_" for a blank); "period 01.11.2026 31.12.2026" another period;
/// "P 1004 07.12.2026 3 2 M------" a planned activity of a site: first date, activity, interval in weeks and
/// weekdays, "P- ..." the same of an inactive site; "since 09.12.2026" the first posting ("-" for none).
void addRecords(CheckInputBuilder &builder, const QStringList &records)
{
    // The first word of each line chooses what kind of record it is; a line that matches no
    // keyword is a person record.
    for (const QString &line : records) {
        const QStringList f = line.split(u' ');
        if (f[0] == QLatin1String("O")) {
            builder.visit(f[1].toInt(), f[2] + u' ' + f[3], f[4].toInt());
        } else if (f[0] == QLatin1String("S")) {
            const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
            builder.input().scannerReadings.append({f[1].toLongLong(),
                                                    QDateTime::fromString(f[2] + u' ' + f[3], format),
                                                    QDateTime::fromString(f[4] + u' ' + f[5], format)});
        } else if (f[0].startsWith(u'P')) {
            builder.input().sitePlan.append(
                {f[1].toInt(),
                 f[0] == QLatin1String("P"),
                 f[3].toInt(),
                 {QDate::fromString(f[2], QStringLiteral("dd.MM.yyyy")), f[4].toInt(), f[5]},
                 30.0});
        } else if (f[0] == QLatin1String("since")) {
            // "since -" parses to an invalid QDate, which stands for no posting yet.
            builder.input().firstPosting = QDate::fromString(f[1], QStringLiteral("dd.MM.yyyy"));
        } else if (f[0] == QLatin1String("period")) {
            builder.input().period = {QDate::fromString(f[1], QStringLiteral("dd.MM.yyyy")),
                                      QDate::fromString(f[2], QStringLiteral("dd.MM.yyyy"))};
        } else if (f[0] == QLatin1String("staff")) {
            // For example, "GERINGFÜGIG_beschäftigt" becomes "GERINGFÜGIG beschäftigt". Every
            // staff line gets the same name.
            const QString employment = f[2] == QLatin1String("-") ? QString() : QString(f[2]).replace(u'_', u' ');
            builder.input().staff.insert(f[1].toInt(), {QStringLiteral("Klein, Carla"), employment, f[3].toDouble()});
        } else {
            // Only a plain "-" makes an open record: the builder gets 0 minutes and the end is
            // then replaced by kNoTime. "-1" is a real length and gives an end one minute before
            // the start.
            const bool open = f[3] == QLatin1String("-");
            PersonRecord &record =
                builder.person(f[0].toInt(), f[1] + u' ' + f[2], open ? 0 : f[3].toInt(),
                               f.value(4, QStringLiteral("1004")).toInt(), f.value(5, QStringLiteral("3")).toInt());
            if (open)
                record.end = kNoTime;
        }
    }
}

/// "dd.MM.yyyy persNr" of each finding.
QStringList marks(const QList<CheckPoint> &points)
{
    QStringList out;
    // Findings without a person, such as visits and scanner reads, show staff number 0.
    for (const CheckPoint &point : points)
        out << point.date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + QString::number(point.persNr);
    return out;
}

} // namespace

void TestCheckRules::addColumns()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("expected");
}

void TestCheckRules::checkCase(Rule rule)
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, expected);
    CheckInputBuilder builder;
    addRecords(builder, records);
    const RuleDef &def = ruleDef(rule);
    // build() sorts the persons and works out the working days before the rule runs, as loading
    // does.
    QList<CheckPoint> points = def.check(builder.build(), def.defaultSetting());
    for (const CheckPoint &point : points)
        QCOMPARE(point.severity, def.severity);
    // Order counts too, so a rule that returns its findings in a different order fails.
    QCOMPARE(marks(points), expected);
}

void TestCheckRules::missingEnd_data()
{
    addColumns();
    QTest::addRow("closed record") << QStringList{"1001 03.12.2026 06:10 90"} << QStringList{};
    // A zero-length record ends where it starts, which is still an end.
    QTest::addRow("zero length has an end") << QStringList{"1001 03.12.2026 06:10 0"} << QStringList{};
    QTest::addRow("no end") << QStringList{"1001 03.12.2026 06:10 -"} << QStringList{"03.12.2026 1001"};
    QTest::addRow("end before start") << QStringList{"1001 03.12.2026 06:10 -1"} << QStringList{"03.12.2026 1001"};
    // 23:30 plus 60 minutes ends at 00:30 the next day. That is a valid end and not a negative
    // length.
    QTest::addRow("night shift over midnight") << QStringList{"1001 03.12.2026 23:30 60"} << QStringList{};
    QTest::addRow("day before the period is not reported") << QStringList{"1001 30.11.2026 06:10 -"} << QStringList{};
}

void TestCheckRules::twoSites_data()
{
    addColumns();
    QTest::addRow("overlap at two sites")
        << QStringList{"1001 03.12.2026 06:00 120 1004", "1001 03.12.2026 07:30 60 1007"}
        << QStringList{"03.12.2026 1001"};
    QTest::addRow("overlap at one site") << QStringList{"1001 03.12.2026 06:00 120 1004",
                                                        "1001 03.12.2026 07:30 60 1004"}
                                         << QStringList{};
    // 06:00 plus 120 minutes ends at 08:00, exactly when the next record starts, so there is no
    // overlap. The next row makes it 121 minutes, and the one minute of overlap is reported.
    QTest::addRow("one ends as the next begins")
        << QStringList{"1001 03.12.2026 06:00 120 1004", "1001 03.12.2026 08:00 60 1007"} << QStringList{};
    QTest::addRow("one minute of overlap")
        << QStringList{"1001 03.12.2026 06:00 121 1004", "1001 03.12.2026 08:00 60 1007"}
        << QStringList{"03.12.2026 1001"};
    QTest::addRow("two people at two sites")
        << QStringList{"1001 03.12.2026 06:00 120 1004", "1002 03.12.2026 07:00 60 1007"} << QStringList{};
    // The first record runs from 23:00 to 01:00 and the second starts at 00:30 at another site.
    // The finding is dated on the day the first record began.
    QTest::addRow("across midnight") << QStringList{"1001 03.12.2026 23:00 120 1004", "1001 04.12.2026 00:30 60 1007"}
                                     << QStringList{"03.12.2026 1001"};
    QTest::addRow("zero length inside another site's record")
        << QStringList{"1001 03.12.2026 06:00 120 1004", "1001 03.12.2026 07:00 0 1007"} << QStringList{};
    // The record from 06:00 to 11:00 covers both later ones, so each of them gives a finding of
    // its own.
    QTest::addRow("a long record over two others")
        << QStringList{"1001 03.12.2026 06:00 300 1004", "1001 03.12.2026 07:00 30 1007",
                       "1001 03.12.2026 08:00 30 1007"}
        << QStringList{"03.12.2026 1001", "03.12.2026 1001"};
}

void TestCheckRules::unknownNumbers_data()
{
    addColumns();
    QTest::addRow("all known") << QStringList{"O 1004 03.12.2026 06:00 60", "1001 03.12.2026 06:00 60 1004 3"}
                               << QStringList{};
    QTest::addRow("unknown site") << QStringList{"O 1099 03.12.2026 06:00 60"} << QStringList{"03.12.2026 0"};
    // Two records with the same unknown staff number on one day give one finding.
    QTest::addRow("unknown staff, twice a day, once reported")
        << QStringList{"1099 03.12.2026 06:00 60", "1099 03.12.2026 08:00 60"} << QStringList{"03.12.2026 1099"};
    QTest::addRow("unknown activity") << QStringList{"1001 03.12.2026 06:00 60 1004 77"}
                                      << QStringList{"03.12.2026 1001"};
    // Activity 0 and the negative activity numbers these records carry are not reported as
    // unknown.
    QTest::addRow("activity 0 and the posting's own numbers")
        << QStringList{"1001 03.12.2026 06:00 60 1004 0", "1001 03.12.2026 07:00 0 1004 -2001",
                       "1001 03.12.2026 07:00 0 1004 -2002"}
        << QStringList{};
}

void TestCheckRules::futureDates_data()
{
    addColumns();
    QTest::addRow("today") << QStringList{"O 1004 13.12.2026 06:00 60"} << QStringList{};
    QTest::addRow("tomorrow") << QStringList{"O 1004 14.12.2026 06:00 60"} << QStringList{"14.12.2026 0"};
    // A visit after the period lies outside the range checked, so it is not reported as a future
    // date.
    QTest::addRow("after the period") << QStringList{"O 1004 01.01.2027 06:00 60"} << QStringList{};
}

void TestCheckRules::longDays_data()
{
    addColumns();
    // 600 minutes is the allowed 10:00. The next row's 601 minutes is reported.
    QTest::addRow("10 hours") << QStringList{"1001 03.12.2026 06:00 600"} << QStringList{};
    QTest::addRow("10 hours 1 minute") << QStringList{"1001 03.12.2026 06:00 601"} << QStringList{"03.12.2026 1001"};
    // 300 plus 301 minutes at two sites makes 10:01, even with a 30-minute gap between them.
    QTest::addRow("split over two sites with a pause")
        << QStringList{"1001 03.12.2026 06:00 300 1004", "1001 03.12.2026 11:30 301 1007"}
        << QStringList{"03.12.2026 1001"};
    // 21:30 to 02:30 and 02:30 to 07:31 add up to 601 minutes, all counted on the day the shift
    // began.
    QTest::addRow("night shift counts on the day it began")
        << QStringList{"1001 03.12.2026 21:30 300", "1001 04.12.2026 02:30 301"} << QStringList{"03.12.2026 1001"};
    QTest::addRow("two days after a rest")
        << QStringList{"1001 03.12.2026 06:00 300", "1001 04.12.2026 06:00 301"} << QStringList{};
    // The overlap at one site is counted once: 06:00 to 12:00 makes 360 minutes, not 660.
    QTest::addRow("overlap at one site counts once")
        << QStringList{"1001 03.12.2026 06:00 360 1004", "1001 03.12.2026 07:00 300 1004"} << QStringList{};
}

void TestCheckRules::shortRests_data()
{
    addColumns();
    // The work ends at 22:00 and the next day starts at 09:00, exactly 11:00 of rest. Starting at
    // 08:59 leaves 10:59, which is reported on the later day.
    QTest::addRow("11 hours") << QStringList{"1001 03.12.2026 14:00 480", "1001 04.12.2026 09:00 240"} << QStringList{};
    QTest::addRow("10 hours 59 minutes") << QStringList{"1001 03.12.2026 14:00 480", "1001 04.12.2026 08:59 240"}
                                         << QStringList{"04.12.2026 1001"};
    // The rest is measured from work on the day before the period, and the finding is dated on the
    // first day of the period.
    QTest::addRow("looks back to the day before the period")
        << QStringList{"1001 30.11.2026 14:00 480", "1001 01.12.2026 06:00 240"} << QStringList{"01.12.2026 1001"};
    // The shift ends at 05:30, so 16 hours pass before the next one starts at 21:30.
    QTest::addRow("night shifts in a row")
        << QStringList{"1001 03.12.2026 21:30 480", "1001 04.12.2026 21:30 480"} << QStringList{};
    // Work ending at 23:00 followed by a start at 06:00 leaves only 7 hours of rest.
    QTest::addRow("early shift after a late one")
        << QStringList{"1001 03.12.2026 15:00 480", "1001 04.12.2026 06:00 240"} << QStringList{"04.12.2026 1001"};
    QTest::addRow("each person on their own")
        << QStringList{"1001 03.12.2026 14:00 480", "1002 04.12.2026 06:00 240"} << QStringList{};
}

void TestCheckRules::shortPauses_data()
{
    addColumns();
    QTest::addRow("6 hours without pause") << QStringList{"1001 03.12.2026 06:00 360"} << QStringList{};
    QTest::addRow("6:01 without pause") << QStringList{"1001 03.12.2026 06:00 361"} << QStringList{"03.12.2026 1001"};
    // 06:00 to 09:00 and 09:29 to 12:30 make 361 minutes of work with a 29-minute gap, which is
    // not enough. The next row's 30-minute gap passes.
    QTest::addRow("6:01 with 29 minutes")
        << QStringList{"1001 03.12.2026 06:00 180", "1001 03.12.2026 09:29 181"} << QStringList{"03.12.2026 1001"};
    QTest::addRow("6:01 with 30 minutes")
        << QStringList{"1001 03.12.2026 06:00 180", "1001 03.12.2026 09:30 181"} << QStringList{};
    // Gaps of 14 minutes do not count as pauses at all, so 361 minutes of work have none. Two gaps
    // of 15 minutes add up to the 30 minutes needed.
    QTest::addRow("two gaps of 14 minutes are no pause")
        << QStringList{"1001 03.12.2026 06:00 120", "1001 03.12.2026 08:14 120", "1001 03.12.2026 10:28 121"}
        << QStringList{"03.12.2026 1001"};
    QTest::addRow("two pauses of 15 minutes")
        << QStringList{"1001 03.12.2026 06:00 120", "1001 03.12.2026 08:15 120", "1001 03.12.2026 10:30 121"}
        << QStringList{};
    // 300 plus 241 minutes make 9:01 of work. That needs 45 minutes of pause, so the 30 here is
    // too little.
    QTest::addRow("9:01 with 30 minutes")
        << QStringList{"1001 03.12.2026 06:00 300", "1001 03.12.2026 11:30 241"} << QStringList{"03.12.2026 1001"};
    QTest::addRow("9:01 with 45 minutes")
        << QStringList{"1001 03.12.2026 06:00 300", "1001 03.12.2026 11:45 241"} << QStringList{};
    // 21:30 to 00:30 and 01:00 to 04:01 make 361 minutes with 30 minutes of pause after midnight,
    // all within one working day.
    QTest::addRow("night shift with its pause after midnight")
        << QStringList{"1001 03.12.2026 21:30 180", "1001 04.12.2026 01:00 181"} << QStringList{};
}

void TestCheckRules::longVisits_data()
{
    addColumns();
    QTest::addRow("8 hours") << QStringList{"O 1004 03.12.2026 06:00 480"} << QStringList{};
    // A visit of 481 minutes, just over 8 hours, is reported. The next row's visit from 20:00 to
    // 06:00 is dated on the day it began.
    QTest::addRow("8:01") << QStringList{"O 1004 03.12.2026 06:00 481"} << QStringList{"03.12.2026 0"};
    QTest::addRow("over midnight") << QStringList{"O 1004 31.12.2026 20:00 600"} << QStringList{"31.12.2026 0"};
}

void TestCheckRules::monthlyHours_data()
{
    addColumns();
    const QString minijob = QStringLiteral("staff 1003 Minijob 0");
    const QStringList fourLongDays{"1003 01.12.2026 06:00 600", "1003 02.12.2026 06:00 600",
                                   "1003 03.12.2026 06:00 600", "1003 04.12.2026 06:00 600"};
    // Four days of 600 minutes plus 180 make 2580 minutes, exactly 43:00. With 181 the total
    // reaches 43:01 on the 5th. The hour on the 6th adds no second finding.
    QTest::addRow("mini-job at 43 hours")
        << (QStringList{minijob} + fourLongDays + QStringList{"1003 05.12.2026 06:00 180"}) << QStringList{};
    QTest::addRow("mini-job at 43:01, dated when passed")
        << (QStringList{minijob} + fourLongDays + QStringList{"1003 05.12.2026 06:00 181", "1003 06.12.2026 06:00 60"})
        << QStringList{"05.12.2026 1003"};
    // An employment text spelled differently still counts as a mini-job: 2581 minutes is over
    // 43:00.
    QTest::addRow("geringfügig in any case")
        << QStringList{"staff 1003 GERINGFÜGIG_beschäftigt 0", "1003 01.12.2026 06:00 2581"}
        << QStringList{"01.12.2026 1003"};
    // No employment, but the staff record's maximum of 20 hours applies: 1201 minutes make 20:01.
    QTest::addRow("monthly maximum of the staff record")
        << QStringList{"staff 1003 - 20", "1003 01.12.2026 06:00 1201"} << QStringList{"01.12.2026 1003"};
    // Full-time staff with no maximum are not limited: 3000 minutes, or 50 hours, give no finding.
    QTest::addRow("full-time without maximum")
        << QStringList{"staff 1003 Vollzeit 0", "1003 01.12.2026 06:00 3000"} << QStringList{};
    // 1380 minutes is 23 hours. Split over November and December, each month stays under 43:00.
    // Both in December they make 46 hours, reported on the 2nd.
    QTest::addRow("each month on its own") << QStringList{"period 01.11.2026 31.12.2026", minijob,
                                                          "1003 30.11.2026 00:00 1380", "1003 01.12.2026 06:00 1380"}
                                           << QStringList{};
    QTest::addRow("the same hours in one month")
        << QStringList{"period 01.11.2026 31.12.2026", minijob, "1003 01.12.2026 00:00 1380",
                       "1003 02.12.2026 06:00 1380"}
        << QStringList{"02.12.2026 1003"};
}

void TestCheckRules::scannerClocks_data()
{
    addColumns();
    // A clock exactly 5 minutes off passes in either direction, and 5:01 is reported.
    QTest::addRow("5 minutes ahead") << QStringList{"S 4711 03.12.2026 14:12:00 03.12.2026 14:17:00"} << QStringList{};
    QTest::addRow("5:01 ahead") << QStringList{"S 4711 03.12.2026 14:12:00 03.12.2026 14:17:01"}
                                << QStringList{"03.12.2026 0"};
    QTest::addRow("5 minutes behind") << QStringList{"S 4711 03.12.2026 14:12:00 03.12.2026 14:07:00"} << QStringList{};
    QTest::addRow("5:01 behind") << QStringList{"S 4711 03.12.2026 14:12:00 03.12.2026 14:06:59"}
                                 << QStringList{"03.12.2026 0"};
    // The scanner is 6 minutes ahead and already in the next year. The finding is dated by the
    // computer's clock.
    QTest::addRow("across midnight and the year, dated by the computer")
        << QStringList{"S 4711 31.12.2026 23:58:00 01.01.2027 00:04:00"} << QStringList{"31.12.2026 0"};
    // The read was taken by the computer's clock before the period starts, so it is not reported
    // although the scanner is 12 minutes ahead.
    QTest::addRow("a read before the period")
        << QStringList{"S 4711 30.11.2026 23:58:00 01.12.2026 00:10:00"} << QStringList{};
    // Each read is judged on its own: 20 minutes ahead is reported, 30 seconds passes, and 60
    // minutes behind is reported.
    QTest::addRow("each read on its own") << QStringList{"S 4711 03.12.2026 07:00:00 03.12.2026 07:20:00",
                                                         "S 4712 03.12.2026 07:01:00 03.12.2026 07:01:30",
                                                         "S 4711 10.12.2026 07:00:00 10.12.2026 06:00:00"}
                                          << QStringList{"03.12.2026 0", "10.12.2026 0"};
}

void TestCheckRules::holidayWork_data()
{
    addColumns();
    QTest::addRow("Saturday") << QStringList{"1001 05.12.2026 06:00 60"} << QStringList{};
    QTest::addRow("Sunday") << QStringList{"1001 06.12.2026 06:00 60"} << QStringList{"06.12.2026 1001"};
    QTest::addRow("Christmas Day") << QStringList{"1001 25.12.2026 06:00 60"} << QStringList{"25.12.2026 1001"};
    // The shift from 22:00 to 02:00 is counted on the Saturday it began, so the Sunday hours give
    // no finding.
    QTest::addRow("night shift from Saturday into Sunday") << QStringList{"1001 05.12.2026 22:00 240"} << QStringList{};
}

void TestCheckRules::texts_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("text");

    // Each row must give exactly one finding, whose whole text is compared.
    QTest::addRow("missing end") << int(Rule::MissingEnd) << QStringList{"1001 03.12.2026 06:10 -"}
                                 << "Abmeldung fehlt: Müller, Anna hat sich am 03.12.2026 um 06:10 bei Objekt 1004 "
                                    "angemeldet, aber nicht abgemeldet. Bitte Ende in der Statistik nachtragen.";
    // 06:10 plus 110 minutes ends at 08:00, and 07:30 plus 90 minutes ends at 09:00, the times the
    // message names.
    QTest::addRow("two sites") << int(Rule::TwoSites)
                               << QStringList{"1001 03.12.2026 06:10 110 1004", "1001 03.12.2026 07:30 90 1007"}
                               << "Gleichzeitig an zwei Objekten: Müller, Anna war am 03.12.2026 von 06:10 bis 08:00 "
                                  "bei Objekt 1004 und von 07:30 bis 09:00 bei Objekt 1007 angemeldet. Bitte die "
                                  "Zeiten in der Statistik berichtigen.";
    // The work ends at 22:30, 14:30 plus 480 minutes. The rest up to 06:10 is 7:40.
    QTest::addRow("short rest") << int(Rule::ShortRest)
                                << QStringList{"1001 02.12.2026 14:30 480", "1001 03.12.2026 06:10 240"}
                                << "Ruhezeit zu kurz: Zwischen dem Arbeitsende am 02.12.2026 um 22:30 und dem "
                                   "Arbeitsbeginn am 03.12.2026 um 06:10 hatte Müller, Anna nur 7:40 Std Ruhe, "
                                   "vorgeschrieben sind 11:00 Std (§ 5 ArbZG). Bitte die Einsatzplanung prüfen.";
    // 2610 minutes are 43:30 in one record.
    QTest::addRow("mini-job") << int(Rule::MonthlyHours)
                              << QStringList{"staff 1003 Minijob 0", "1003 20.12.2026 06:00 2610"}
                              << "Monatsstunden überschritten: Klein, Carla hat im Dezember 2026 bis zum 20.12.2026 "
                                 "schon 43:30 Std gearbeitet, mehr als 43:00 Std (Grenze für Minijobs). Bitte die "
                                 "Einsatzplanung prüfen.";
    // The scanner shows 14:19:30 against the computer's 14:12:30, which is 7 whole minutes ahead.
    // The message uses the computer's time.
    QTest::addRow("scanner clock ahead")
        << int(Rule::ScannerClock) << QStringList{"S 4711 03.12.2026 14:12:30 03.12.2026 14:19:30"}
        << "Scanner-Uhr falsch: Scanner 4711 ging beim Auslesen am 03.12.2026 um 14:12 Uhr 7 Minuten vor. Die Zeiten "
           "seiner Scans sind so weit verschoben. Bitte die Uhr des Scanners stellen (\"Scanner-Uhrzeit setzen\") und "
           "die Zeiten in der Statistik prüfen.";
    // 14:12:00 minus 14:06:59 is 5 minutes and 1 second behind, and the message names the seconds.
    QTest::addRow("scanner clock behind")
        << int(Rule::ScannerClock) << QStringList{"S 4711 03.12.2026 14:12:00 03.12.2026 14:06:59"}
        << "Scanner-Uhr falsch: Scanner 4711 ging beim Auslesen am 03.12.2026 um 14:12 Uhr 5 Minuten 1 Sekunde nach. "
           "Die Zeiten seiner Scans sind so weit verschoben. Bitte die Uhr des Scanners stellen (\"Scanner-Uhrzeit "
           "setzen\") und die Zeiten in der Statistik prüfen.";
    QTest::addRow("holiday") << int(Rule::HolidayWork) << QStringList{"1002 25.12.2026 06:00 90"}
                             << "Feiertagsarbeit: Schmidt, Bernd hat am 25.12.2026 (1. Weihnachtstag) 1:30 Std "
                                "gearbeitet. Bitte Zuschläge und Ersatzruhetag beachten.";
    // Two activities due on the same day at one site give one finding that lists both. The visit
    // on the next day does not cover the missed one, and the period is cut to the two days.
    QTest::addRow("missed visit") << int(Rule::MissedVisit)
                                  << QStringList{"P 1004 07.12.2026 3 1 M------", "P 1004 07.12.2026 5 1 M------",
                                                 "O 1004 08.12.2026 06:00 60", "period 07.12.2026 08.12.2026"}
                                  << "Geplanter Besuch fehlt: Objekt 1004 war am 07.12.2026 laut Objektplanung fällig "
                                     "(Tätigkeiten 3, 5), es ist aber kein Besuch gebucht. Bitte klären, ob der Besuch "
                                     "ausgefallen ist, und ihn nachholen lassen; fand er statt, den Scanner auslesen "
                                     "und verbuchen oder den Besuch in der Statistik nachtragen.";
}

void TestCheckRules::missedVisits_data()
{
    // Today is Sunday, 13.12.2026; the 7th is a Monday.
    addColumns();
    QTest::addRow("planned day visited") << QStringList{"P 1004 07.12.2026 3 1 M------", "O 1004 07.12.2026 06:00 60"}
                                         << QStringList{};
    // The plans of these rows use weekday letters starting on Monday, with '-' for days off, so
    // this plan is due on Mondays.
    QTest::addRow("planned day missed") << QStringList{"P 1004 07.12.2026 3 1 M------"}
                                        << QStringList{"07.12.2026 1004"};
    // A visit to another site does not count for this one.
    QTest::addRow("a visit of another site")
        << QStringList{"P 1004 07.12.2026 3 1 M------", "O 1007 07.12.2026 06:00 60"} << QStringList{"07.12.2026 1004"};
    QTest::addRow("a visit the day after")
        << QStringList{"P 1004 07.12.2026 3 1 M------", "O 1004 08.12.2026 06:00 60"} << QStringList{"07.12.2026 1004"};
    // A visit on a day the plan does not cover causes no finding.
    QTest::addRow("a visit on a day off is no missed day")
        << QStringList{"P 1004 07.12.2026 3 1 M------", "O 1004 07.12.2026 06:00 60", "O 1004 09.12.2026 06:00 60"}
        << QStringList{};
    // The plan is due every day, but only the 10th to the 12th are reported. Today and later days
    // may still be visited.
    QTest::addRow("today and later may still come")
        << QStringList{"period 10.12.2026 31.12.2026", "P 1004 01.12.2026 3 1 MDMDFSS"}
        << QStringList{"10.12.2026 1004", "11.12.2026 1004", "12.12.2026 1004"};
    // The fortnightly plan is due on Monday the 7th and Friday the 11th. On the 7th both plans are
    // due, and that still gives one finding.
    QTest::addRow("two activities due: one finding")
        << QStringList{"P 1004 07.12.2026 3 1 M------", "P 1004 07.12.2026 5 2 M---F--"}
        << QStringList{"07.12.2026 1004", "11.12.2026 1004"};
    // Findings are ordered by date and then by site number.
    QTest::addRow("by site and day") << QStringList{"P 1007 07.12.2026 3 1 M------", "P 1004 07.12.2026 3 1 MD-----"}
                                     << QStringList{"07.12.2026 1004", "07.12.2026 1007", "08.12.2026 1004"};
    QTest::addRow("a person record is a visit")
        << QStringList{"P 1004 07.12.2026 3 1 M------", "1001 07.12.2026 06:00 60 1004"} << QStringList{};
    // The record from 22:00 to 00:30 is followed at 00:35 by work at 1007. That continues the
    // shift begun on the 7th, so the 7th counts as visited.
    QTest::addRow("night shift after midnight serves the day it began")
        << QStringList{"P 1007 07.12.2026 3 1 M------", "1001 07.12.2026 22:00 150 1004",
                       "1001 08.12.2026 00:35 60 1007"}
        << QStringList{};
    // A record alone at 00:30 begins a working day on the 8th, so it does not cover the 7th.
    QTest::addRow("a visit after midnight that begins a day")
        << QStringList{"P 1007 07.12.2026 3 1 M------", "1001 08.12.2026 00:30 60 1007"}
        << QStringList{"07.12.2026 1007"};
    // Days before the first posting are skipped, and so are today and the weekend the plan leaves
    // out.
    QTest::addRow("days before the first posting")
        << QStringList{"since 09.12.2026", "P 1004 01.12.2026 3 1 MDMDF--"}
        << QStringList{"09.12.2026 1004", "10.12.2026 1004", "11.12.2026 1004"};
    // An invalid first posting means nothing has been posted yet, and no visit is reported as
    // missed.
    QTest::addRow("nothing posted yet") << QStringList{"since -", "P 1004 01.12.2026 3 1 MDMDF--"} << QStringList{};
    QTest::addRow("inactive site") << QStringList{"P- 1004 07.12.2026 3 1 M------"} << QStringList{};
    // The fortnightly Thursday plan begun in November is due on the 26th and again on the 10th.
    // Only the 10th lies in the period before today.
    QTest::addRow("plan begun before the period, fortnightly")
        << QStringList{"P 1007 23.11.2026 3 2 ---D---"} << QStringList{"10.12.2026 1007"};
    // In a period that has already passed, every planned Monday is reported.
    QTest::addRow("a past period") << QStringList{"period 01.11.2026 30.11.2026", "P 1004 16.11.2026 3 1 M------"}
                                   << QStringList{"16.11.2026 1004", "23.11.2026 1004", "30.11.2026 1004"};
}

void TestCheckRules::missedVisits()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, expected);
    CheckInputBuilder builder;
    addRecords(builder, records);
    const RuleDef &def = ruleDef(Rule::MissedVisit);
    QStringList found;
    for (const CheckPoint &point : def.check(builder.build(), def.defaultSetting())) {
        QCOMPARE(point.severity, Severity::Note);
        // Missed visits are notes with no staff number, so the marks use the site number instead.
        QCOMPARE(point.persNr, 0);
        found << point.date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + QString::number(point.objNr);
    }
    QCOMPARE(found, expected);
}

void TestCheckRules::texts()
{
    QFETCH(int, rule);
    QFETCH(QStringList, records);
    QFETCH(QString, text);
    CheckInputBuilder builder;
    addRecords(builder, records);
    const RuleDef &def = ruleDef(Rule(rule));
    const QList<CheckPoint> points = def.check(builder.build(), def.defaultSetting());
    QCOMPARE(points.size(), 1);
    QCOMPARE(points.first().text, text);
}

void TestCheckRules::switchedOffRulesAndOrder()
{
    CheckInputBuilder builder;
    // A Sunday day of 10:01 without a pause, an open record and a visit to an unknown site
    // together start five rules.
    addRecords(builder, {"1001 06.12.2026 06:00 601", "1001 03.12.2026 06:00 -", "O 1099 04.12.2026 06:00 60"});
    RuleSettings settings = defaultRuleSettings();
    QStringList rules;
    for (const CheckPoint &point : runRules(builder.build(), settings))
        rules << ruleDef(point.rule).code + u' ' + point.date.toString(QStringLiteral("dd.MM."));
    // Critical first, then by date; the Sunday's long day is a warning, a pause finding and a note.
    QCOMPARE(rules, (QStringList{"ENDE 03.12.", "NUMMER 04.12.", "ARBEITSTAG 06.12.", "PAUSE 06.12.",
                                 "SONN_FEIERTAG 06.12."}));

    // With MissingEnd disabled, ENDE drops out.
    settings[int(Rule::MissingEnd)].enabled = false;
    // Raising the first limit to 11.0 puts the 10:01 day below it, so ARBEITSTAG drops out as
    // well.
    settings[int(Rule::LongDay)].limits[0] = 11.0;
    rules.clear();
    // input() is used because build() has already sorted the records and worked out the days.
    for (const CheckPoint &point : runRules(builder.input(), settings))
        rules << ruleDef(point.rule).code;
    QCOMPARE(rules, (QStringList{"NUMMER", "PAUSE", "SONN_FEIERTAG"}));
}

QTEST_GUILESS_MAIN(TestCheckRules)
#include "TestCheckRules.moc"
