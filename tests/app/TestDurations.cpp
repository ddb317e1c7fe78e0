/*
 * Checks conversions between durations held as fractional hours, whole minutes and the text forms
 * that input fields and lists use. The tested text forms are "h:mm" with an optional sign and a
 * padded hour field, and a decimal comma with the unit "Std". Rounding, the overflow limits and
 * round trips between display and parsing are each pinned down by table rows.
 */
#include "app/Durations.h"

#include <QtTest>

using namespace tekvora::app;

class TestDurations : public QObject
{
    Q_OBJECT

private slots:
    void minutes_data();
    void minutes();
    void durationText_data();
    void durationText();
    void textToMinutes_data();
    void textToMinutes();
    void spanHours_data();
    void spanHours();
    void display_data();
    void display();
    void hoursInput_data();
    void hoursInput();
};

void TestDurations::minutes_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("expected");

    QTest::addRow("whole") << 1.5 << 90;
    QTest::addRow("one minute") << 1.0 / 60 << 1;
    // Exact half minutes round to even: 0.5 minute gives 0, and 1.5 minutes gives 2.
    QTest::addRow("half rounds to even down") << 0.5 / 60 << 0;
    QTest::addRow("half rounds to even up") << 1.5 / 60 << 2;
    QTest::addRow("negative") << -1.25 << -75;
    // NaN yields 0 rather than an undefined conversion.
    QTest::addRow("not a number") << std::nan("") << 0;
}

void TestDurations::minutes()
{
    QFETCH(double, hours);
    QFETCH(int, expected);
    QCOMPARE(hoursToMinutes(hours), expected);
}

void TestDurations::durationText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");

    // Width is the width of the hour field, padded with spaces: 1.5 hours at width 3 is "  1" plus
    // ":30".
    QTest::addRow("aligned") << 3 << 1.5 << "  1:30";
    QTest::addRow("wide hours") << 1 << 12.25 << "12:15";
    QTest::addRow("negative aligned") << 3 << -1.5 << "- 1:30";
    QTest::addRow("negative plain") << 1 << -1.5 << "-1:30";
    // With less than an hour, the hour field is left empty after the sign.
    QTest::addRow("negative below an hour") << 1 << -0.5 << "-:30";
    QTest::addRow("negative filling the width") << 2 << -10.5 << "-10:30";
    QTest::addRow("zero") << 2 << 0.0 << " 0:00";
    QTest::addRow("minute rounding") << 2 << 1.0 / 3 << " 0:20";
    // The hour field stops at 17 characters: 16 spaces and "1" even though 40 was asked for.
    QTest::addRow("width capped") << 40 << 1.0 << QString(16, ' ') + "1:00";
}

void TestDurations::durationText()
{
    QFETCH(int, width);
    QFETCH(double, hours);
    QFETCH(QString, expected);
    QCOMPARE(tekvora::app::durationText(width, hours), expected);
}

void TestDurations::textToMinutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::addRow("colon") << "1:30" << 90;
    // A single digit after the separator counts as tens of minutes: "1:5" is 60 + 50 = 110. A
    // comma behaves the same way, so "1,5" is not one and a half hours here.
    QTest::addRow("one-digit minutes are tens") << "1:5" << 110;
    QTest::addRow("comma") << "1,5" << 110;
    QTest::addRow("empty minutes") << "2:" << 120;
    QTest::addRow("no hours") << ":30" << 30;
    QTest::addRow("whole hours") << "3" << 180;
    QTest::addRow("letters") << "abc" << 0;
    QTest::addRow("empty") << "" << 0;
    QTest::addRow("aligned") << "  1:30" << 90;
    QTest::addRow("negative") << "-1:30" << -90;
    QTest::addRow("negative aligned") << "- 1:30" << -90;
    QTest::addRow("negative below an hour") << "-:30" << -30;
    QTest::addRow("control characters are trimmed") << "\032-1:30\032" << -90;
    // 35791394 × 60 + 7 = 2147483647, the largest int. One more minute overflows, and the result
    // becomes 0 rather than wrapping.
    QTest::addRow("largest") << "35791394:07" << 2147483647;
    QTest::addRow("largest negative") << "-35791394:07" << -2147483647;
    QTest::addRow("hours beyond range") << "99999999" << 0;
    QTest::addRow("sum beyond range") << "35791394:08" << 0;
    QTest::addRow("minutes beyond range") << "1:2147483647" << 0;
}

void TestDurations::textToMinutes()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(tekvora::app::textToMinutes(text), expected);
    // Hours are always the minute result divided by 60, so parse failures give 0.0 hours as well.
    QCOMPARE(textToHours(text), expected / 60.0);
}

void TestDurations::spanHours_data()
{
    QTest::addColumn<QTime>("end");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<double>("expected");

    QTest::addRow("same day") << QTime(10, 30) << QTime(8, 0) << 2.5;
    // An end earlier than the start counts as the next day: 23:45 to 0:15 is half an hour.
    QTest::addRow("across midnight") << QTime(0, 15) << QTime(23, 45) << 0.5;
    QTest::addRow("equal") << QTime(10, 0) << QTime(10, 0) << 0.0;
    // Seconds are cut off before subtracting, so 10:00:01 to 10:01:59 counts as one minute.
    QTest::addRow("seconds ignored") << QTime(10, 1, 59) << QTime(10, 0, 1) << 1.0 / 60;
}

void TestDurations::spanHours()
{
    QFETCH(QTime, end);
    QFETCH(QTime, start);
    QFETCH(double, expected);
    QCOMPARE(tekvora::app::spanHours(end, start), expected);
}

void TestDurations::display_data()
{
    QTest::addColumn<bool>("hourMinute");
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");

    // Decimal values are padded to six characters before " Std", and longer numbers like 1234,50
    // are not cut. The hh:mm form pads its hour field to two.
    QTest::addRow("decimal") << false << 1.5 << "  1,50 Std";
    QTest::addRow("decimal negative") << false << -1.5 << " -1,50 Std";
    QTest::addRow("decimal large") << false << 1234.5 << "1234,50 Std";
    QTest::addRow("hh:mm") << true << 1.5 << " 1:30 Std";
    QTest::addRow("hh:mm quarter") << true << 1.25 << " 1:15 Std";
    QTest::addRow("hh:mm negative") << true << -1.5 << "-1:30 Std";
    QTest::addRow("hh:mm two-digit negative") << true << -12.5 << "-12:30 Std";
}

void TestDurations::display()
{
    QFETCH(bool, hourMinute);
    QFETCH(double, hours);
    QFETCH(QString, expected);
    const QString text = hoursDisplayText(hours, hourMinute);
    QCOMPARE(text, expected);
    // Parsing the displayed text must give back exactly the hours shown, in both forms.
    QCOMPARE(hoursFromDisplayText(text, hourMinute), hours);
}

void TestDurations::hoursInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("hours");

    QTest::addRow("decimal comma") << "1,5" << true << 1.5;
    QTest::addRow("hours and minutes") << "1:30" << true << 1.5;
    QTest::addRow("negative minutes") << "-0:45" << true << -0.75;
    QTest::addRow("blanks around") << "  2,25 " << true << 2.25;
    // Split so that the hex escape stops after \x1a instead of also swallowing "42".
    QTest::addRow("control character trimmed") << "\x1a"
                                                  "42"
                                               << true << 42.0;
    // Input from a field needs two minute digits, unlike textToMinutes, which reads one digit as
    // tens.
    QTest::addRow("one minute digit") << "1:3" << false << 0.0;
    QTest::addRow("text") << "viel" << false << 0.0;
}

void TestDurations::hoursInput()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, hours);
    double read = 0.0;
    QCOMPARE(tekvora::app::parseHoursInput(text, &read), accepted);
    QCOMPARE(read, hours);
}

QTEST_GUILESS_MAIN(TestDurations)
#include "TestDurations.moc"
