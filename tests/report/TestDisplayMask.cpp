/*
 * Tests maskedText, which prints a QVariant as a data field would. Without a mask the rows expect
 * German forms: a decimal comma, dd.MM.yyyy dates and "Ja" for true. Number masks use 0 and #
 * digits, "." and "," for decimals and grouping, quoted literals, and up to three ";" sections for
 * positive, negative and zero. Date masks treat "mm" after hours as minutes, "n" as minutes too,
 * and "/" as the date point. A null value prints empty, and text ignores the mask.
 */
#include "report/DisplayMask.h"

#include <QTest>

using namespace tekvora::report;

/// Values as data fields print them, with and without a display mask.
class TestDisplayMask : public QObject
{
    Q_OBJECT

private slots:
    void printsValues_data();
    void printsValues();
};

void TestDisplayMask::printsValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");

    // Null prints as empty even when a mask is given.
    QTest::addRow("null") << QVariant() << "0.00"
                          << "";
    QTest::addRow("integer") << QVariant(4711) << ""
                             << "4711";
    QTest::addRow("float with comma") << QVariant(1.5) << ""
                                      << "1,5";
    QTest::addRow("date") << QVariant(QDate(2026, 3, 4)) << ""
                          << "04.03.2026";
    QTest::addRow("date-time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(7, 5))) << ""
                               << "04.03.2026 07:05";
    QTest::addRow("flag") << QVariant(true) << ""
                          << "Ja";
    QTest::addRow("text ignores a mask") << QVariant("Haus 7") << "0.00"
                                         << "Haus 7";

    QTest::addRow("two decimals") << QVariant(1.5) << "0.00"
                                  << "1,50";
    // The double 2.675 lies just below 2.675, yet the expected result is 2,68, so rounding must
    // follow the decimal digits.
    QTest::addRow("rounded as written, halves up") << QVariant(2.675) << "0.00"
                                                   << "2,68";
    QTest::addRow("thousands points") << QVariant(1234567.891) << "#,##0.00"
                                      << "1.234.567,89";
    QTest::addRow("negative") << QVariant(-1234.5) << "#,##0.00"
                              << "-1.234,50";
    // -0.001 rounds to zero and loses its minus sign.
    QTest::addRow("no minus for a rounded zero") << QVariant(-0.001) << "0.00"
                                                 << "0,00";
    QTest::addRow("optional decimals") << QVariant(3.1) << "0.##"
                                       << "3,1";
    QTest::addRow("whole number from optional decimals") << QVariant(3.0) << "0.##"
                                                         << "3";
    QTest::addRow("leading zeros") << QVariant(42) << "00000"
                                   << "00042";
    // "#" before the point lets a zero integer part disappear, leaving ",50".
    QTest::addRow("no integer digit wanted") << QVariant(0.5) << "#.00"
                                             << ",50";
    // 9.999 rounds to 10.00, so the carry must reach the integer digits.
    QTest::addRow("rounding carries") << QVariant(9.999) << "0.00"
                                      << "10,00";
    QTest::addRow("text around the number") << QVariant(12.5) << "\"ca. \"0.0\" Std\""
                                            << "ca. 12,5 Std";
    // The negative section prints the value without its minus: -3 becomes (3,00).
    QTest::addRow("negative section") << QVariant(-3.0) << "0.00;(0.00)"
                                      << "(3,00)";
    // The third section applies to zero and prints just its quoted "-".
    QTest::addRow("zero section") << QVariant(0.0) << "0.00;-0.00;\"-\""
                                  << "-";
    // 1e20 lies above the qint64 range, yet every digit must print, grouped in threes.
    QTest::addRow("large number") << QVariant(1e20) << "#,##0"
                                  << "100.000.000.000.000.000.000";

    const QDateTime when(QDate(2026, 3, 4), QTime(7, 5, 9));
    // After "dd", "mm" stands for the month.
    QTest::addRow("date mask") << QVariant(when) << "dd.mm.yyyy"
                               << "04.03.2026";
    // After "hh", "mm" stands for minutes.
    QTest::addRow("minutes after hours") << QVariant(when) << "hh:mm:ss"
                                         << "07:05:09";
    QTest::addRow("minutes as n") << QVariant(when) << "h:nn"
                                  << "7:05";
    // Single letters drop leading zeros, and "yy" keeps the last two digits of the year.
    QTest::addRow("short forms") << QVariant(when) << "d.m.yy"
                                 << "4.3.26";
    // Day and month names are German.
    QTest::addRow("German names") << QVariant(when) << "dddd, d. mmmm yyyy"
                                  << "Mittwoch, 4. März 2026";
    // Text in single quotes is literal, and "/" prints as a point.
    QTest::addRow("quoted text and slash") << QVariant(QDate(2026, 3, 4)) << "'am' dd/mm"
                                           << "am 04.03";
    // A QTime alone formats with the time codes, and the quoted "Uhr" follows as literal text.
    QTest::addRow("time alone") << QVariant(QTime(13, 45)) << "hh:nn 'Uhr'"
                                << "13:45 Uhr";
}

void TestDisplayMask::printsValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);

    QCOMPARE(maskedText(value, mask), text);
}

QTEST_GUILESS_MAIN(TestDisplayMask)
#include "TestDisplayMask.moc"
