/*
 * Table-driven check of gridText, which turns a stored value into the text shown for a GridDisplay
 * kind; a flag shows hours as hour:minute instead of decimal.
 */
#include "db/GridText.h"

#include <QTest>

using namespace tekvora::db;

// Registers GridDisplay with the meta-type system so QTest data columns can hold it.
Q_DECLARE_METATYPE(tekvora::db::GridDisplay)

/// Stored values as the grids, reports and the command line show them.
class TestGridText : public QObject
{
    Q_OBJECT

private slots:
    void columnTexts_data();
    void columnTexts();
};

void TestGridText::columnTexts_data()
{
    QTest::addColumn<GridDisplay>("kind");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("hourMinute");
    QTest::addColumn<QString>("shown");

    QTest::addRow("date") << GridDisplay::Date << QVariant("2026-12-02") << false << "02.12.2026";
    QTest::addRow("date of a date-time") << GridDisplay::Date << QVariant("2026-12-02 00:00:00") << false
                                         << "02.12.2026";
    QTest::addRow("date-time") << GridDisplay::DateTime << QVariant("2026-12-31 23:50:59") << false
                               << "31.12.2026 23:50";
    QTest::addRow("date-time of a date") << GridDisplay::DateTime << QVariant("2027-01-01") << false
                                         << "01.01.2027 00:00";
    // An impossible day or hour, text that is not a date, and a null variant all give an empty
    // string.
    QTest::addRow("no such day") << GridDisplay::Date << QVariant("2026-02-30") << false << "";
    QTest::addRow("no such hour") << GridDisplay::DateTime << QVariant("2026-02-03 25:00:00") << false << "";
    QTest::addRow("not a date") << GridDisplay::DateTime << QVariant("gestern") << false << "";
    QTest::addRow("null") << GridDisplay::DateTime << QVariant() << false << "";
    // 1.25 hours reads "1,25" with a decimal comma, or "1:15" with hourMinute because 0.25 h is 15
    // minutes; the leading spaces belong to the expected padded text.
    QTest::addRow("decimal hours") << GridDisplay::Hours << QVariant(1.25) << false << "  1,25 Std";
    QTest::addRow("hours and minutes") << GridDisplay::Hours << QVariant(1.25) << true << " 1:15 Std";
    // hourMinute has no effect on an integer column.
    QTest::addRow("number") << GridDisplay::Integer << QVariant(4711) << true << "4711";
}

void TestGridText::columnTexts()
{
    QFETCH(GridDisplay, kind);
    QFETCH(QVariant, stored);
    QFETCH(bool, hourMinute);
    QFETCH(QString, shown);
    QCOMPARE(gridText(kind, stored, hourMinute), shown);
}

QTEST_GUILESS_MAIN(TestGridText)
#include "TestGridText.moc"
