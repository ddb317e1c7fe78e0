/*
 * Tests PeriodSelection, the model of a year grid (row 0 headers, column 0 years, columns 1 to 12
 * months) and a month calendar (row 0 weekday headers, column 0 ISO week numbers, columns 1 to 7
 * Monday to Sunday). The selection is a start and an end date plus an anchor that, in every case
 * here, is the day before the first of the shown month. Presses and drags on either grid change
 * start and end, and setRange sets both and shows the start month. Every selector is set up first
 * with a date and the year offset -6; the gestures and queries follow.
 */
#include "stats/PeriodSelection.h"

#include <QtTest>

using tekvora::stats::CalendarDay;
using tekvora::stats::PeriodSelection;

namespace {

/// A selector set up for 15 March 2009 with the year rows 2004 to 2009, as the main window has it.
PeriodSelection march2009()
{
    // With -6, year rows 1 to 6 hold 2004 to 2009.
    PeriodSelection selection;
    selection.setUp(QDate(2009, 3, 15), -6);
    return selection;
}

/// Row and column of a date on the calendar; (-1, -1) when it is not shown.
QPoint cellOf(const PeriodSelection &selection, const QDate &date)
{
    // Starts at 1 to skip the header row and the week column. The point is (column, row), so
    // callers pass y as the row.
    for (int row = 1; row < PeriodSelection::kCalendarRows; ++row)
        for (int column = 1; column < PeriodSelection::kCalendarColumns; ++column)
            if (selection.calendarDate(row, column) == date)
                return QPoint(column, row);
    return QPoint(-1, -1);
}

} // namespace

class TestPeriodSelection : public QObject
{
    Q_OBJECT

private slots:
    void setUpTakesTheMonth();
    void headers();
    void calendarLayout_data();
    void calendarLayout();
    void weekNumbers_data();
    void weekNumbers();
    void yearGestures();
    void dragOnYearGrid_data();
    void dragOnYearGrid();
    void dragBeforeStartMovesCalendar();
    void monthMarks();
    void weekPress_data();
    void weekPress();
    void dayGestures();
    void dragOutsideMonthIgnored();
    void dayLooks();
    void setRangeShowsStartMonth();
    void labels();
};

void TestPeriodSelection::setUpTakesTheMonth()
{
    const PeriodSelection selection = march2009();
    // Setting up on 15 March selects all of March.
    QCOMPARE(selection.start(), QDate(2009, 3, 1));
    QCOMPARE(selection.end(), QDate(2009, 3, 31));
    QCOMPARE(selection.anchor(), QDate(2009, 2, 28));
    QCOMPARE(selection.yearCellText(1, 0), "2004");
    QCOMPARE(selection.yearCellText(6, 0), "2009");
}

void TestPeriodSelection::headers()
{
    const PeriodSelection selection = march2009();
    // Headers are German labels: year, month abbreviations, "KW" for the week column and Monday to
    // Sunday.
    QCOMPARE(selection.yearCellText(0, 0), "Jahr");
    QCOMPARE(selection.yearCellText(0, 1), "Jan");
    QCOMPARE(selection.yearCellText(0, 12), "Dez");
    QCOMPARE(selection.calendarCellText(0, 0), "KW");
    QCOMPARE(selection.calendarCellText(0, 1), "Mo");
    QCOMPARE(selection.calendarCellText(0, 7), "So");
}

void TestPeriodSelection::calendarLayout_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QDate>("topLeft");

    // The top-left cell is the Monday on or before the 1st: 1 March 2009 is a Sunday, giving 23
    // February; 1 January 2009 is a Thursday, giving 29 December 2008.
    QTest::addRow("month beginning on a Monday") << QDate(2009, 6, 1) << QDate(2009, 6, 1);
    QTest::addRow("month beginning on a Sunday") << QDate(2009, 3, 1) << QDate(2009, 2, 23);
    QTest::addRow("month beginning on a Thursday") << QDate(2009, 1, 1) << QDate(2008, 12, 29);
}

void TestPeriodSelection::calendarLayout()
{
    QFETCH(QDate, month);
    QFETCH(QDate, topLeft);
    PeriodSelection selection;
    selection.setUp(month, -6);
    QCOMPARE(selection.calendarDate(1, 1), topLeft);
    // Each cell is the top-left date plus 7 × (row − 1) + column − 1 days, so the column equals
    // the ISO weekday. For example, row 2, column 3 is the top-left date + 9 days. Cell text is
    // the two-digit day.
    for (int row = 1; row < PeriodSelection::kCalendarRows; ++row)
        for (int column = 1; column < PeriodSelection::kCalendarColumns; ++column) {
            const QDate date = selection.calendarDate(row, column);
            QCOMPARE(date, topLeft.addDays(7 * (row - 1) + column - 1));
            QCOMPARE(date.dayOfWeek(), column);
            QCOMPARE(selection.calendarCellText(row, column), date.toString("dd"));
        }
    // Header row and week column carry no date.
    QCOMPARE(selection.calendarDate(0, 1), QDate());
    QCOMPARE(selection.calendarDate(1, 0), QDate());
}

void TestPeriodSelection::weekNumbers_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QList<int>>("weeks");

    // Week numbers follow ISO weeks: 1 January 2010 is a Friday in week 53 of 2009, 1 January 2011
    // a Saturday in week 52 of 2010, and 29 December 2008 already falls in week 1 of 2009.
    QTest::addRow("June 2009 starts with week 23") << QDate(2009, 6, 1) << QList<int>{23, 24, 25, 26, 27, 28};
    QTest::addRow("January 2009 starts in week 1") << QDate(2009, 1, 1) << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::addRow("January 2010 starts in week 53") << QDate(2010, 1, 1) << QList<int>{53, 1, 2, 3, 4, 5};
    QTest::addRow("January 2011 starts in week 52") << QDate(2011, 1, 1) << QList<int>{52, 1, 2, 3, 4, 5};
    QTest::addRow("December 2008 ends in week 1") << QDate(2008, 12, 1) << QList<int>{49, 50, 51, 52, 1, 2};
}

void TestPeriodSelection::weekNumbers()
{
    QFETCH(QDate, month);
    QFETCH(QList<int>, weeks);
    PeriodSelection selection;
    selection.setUp(month, -6);
    for (int row = 1; row < PeriodSelection::kCalendarRows; ++row) {
        QCOMPARE(selection.weekNumber(row), weeks.at(row - 1));
        QCOMPARE(selection.calendarCellText(row, 0), QString::number(weeks.at(row - 1)));
    }
}

void TestPeriodSelection::yearGestures()
{
    PeriodSelection selection = march2009();
    // Row 5 is 2008; pressing its year column selects the whole year and marks all its months but
    // none of the neighbouring years.
    selection.pressYearCell(5, 0);
    QCOMPARE(selection.start(), QDate(2008, 1, 1));
    QCOMPARE(selection.end(), QDate(2008, 12, 31));
    QCOMPARE(selection.anchor(), QDate(2007, 12, 31));
    for (int month = 1; month <= 12; ++month)
        QVERIFY(selection.isMonthMarked(5, month));
    QVERIFY(!selection.isMonthMarked(4, 12));
    QVERIFY(!selection.isMonthMarked(6, 1));

    // Row 2, column 2 is February 2005, which has 28 days.
    selection.pressYearCell(2, 2);
    QCOMPARE(selection.start(), QDate(2005, 2, 1));
    QCOMPARE(selection.end(), QDate(2005, 2, 28));
    QCOMPARE(selection.anchor(), QDate(2005, 1, 31));

    const QDate start = selection.start();
    // The header row, a row past 2009 and a column past December are ignored and leave the start
    // unchanged.
    selection.pressYearCell(0, 3);
    selection.pressYearCell(7, 3);
    selection.pressYearCell(1, 13);
    QCOMPARE(selection.start(), start);
}

void TestPeriodSelection::dragOnYearGrid_data()
{
    QTest::addColumn<QPoint>("pressed");
    QTest::addColumn<QList<QPoint>>("dragged");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    // Cells as (column = month, row = year row); row 6 is 2009.
    QTest::addRow("March to May") << QPoint(3, 6) << QList<QPoint>{{4, 6}, {5, 6}} << QDate(2009, 3, 1)
                                  << QDate(2009, 5, 31);
    // Dragging on moves the end to the last day of the dragged month, across the year boundary as
    // well.
    QTest::addRow("across the year") << QPoint(11, 5) << QList<QPoint>{{12, 5}, {1, 6}, {2, 6}} << QDate(2008, 11, 1)
                                     << QDate(2009, 2, 28);
    // Dragging to months before the pressed one selects just the dragged month.
    QTest::addRow("back before the start")
        << QPoint(5, 6) << QList<QPoint>{{4, 6}, {3, 6}} << QDate(2009, 3, 1) << QDate(2009, 3, 31);
    // The end follows the last drag, so going back from June to April ends on 30 April.
    QTest::addRow("back and forth") << QPoint(3, 6) << QList<QPoint>{{6, 6}, {4, 6}} << QDate(2009, 3, 1)
                                    << QDate(2009, 4, 30);
    // Drags onto the year column or the header row are ignored.
    QTest::addRow("over the year column")
        << QPoint(3, 6) << QList<QPoint>{{0, 6}, {0, 0}} << QDate(2009, 3, 1) << QDate(2009, 3, 31);
}

void TestPeriodSelection::dragOnYearGrid()
{
    QFETCH(QPoint, pressed);
    QFETCH(QList<QPoint>, dragged);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    PeriodSelection selection = march2009();
    // The data points are (column, row), so y is passed as the row.
    selection.pressYearCell(pressed.y(), pressed.x());
    for (const QPoint &cell : dragged)
        selection.dragYearCell(cell.y(), cell.x());
    QCOMPARE(selection.start(), start);
    QCOMPARE(selection.end(), end);
}

void TestPeriodSelection::dragBeforeStartMovesCalendar()
{
    PeriodSelection selection = march2009();
    // Pressing May and dragging back to March selects March and also moves the calendar there: 1
    // March 2009 is a Sunday in row 1.
    selection.pressYearCell(6, 5);
    selection.dragYearCell(6, 3);
    QCOMPARE(selection.start(), QDate(2009, 3, 1));
    QCOMPARE(selection.anchor(), QDate(2009, 2, 28));
    QCOMPARE(selection.calendarDate(1, 7), QDate(2009, 3, 1));
    QCOMPARE(selection.monthText(), QStringLiteral("März 2009"));
}

void TestPeriodSelection::monthMarks()
{
    PeriodSelection selection = march2009();
    // Every month the range touches gets a star, even partly covered ones: November 2008 to
    // February 2009, not October or March.
    selection.setRange(QDate(2008, 11, 20), QDate(2009, 2, 3));
    QCOMPARE(selection.yearCellText(5, 10), "");
    QCOMPARE(selection.yearCellText(5, 11), "*");
    QCOMPARE(selection.yearCellText(6, 2), "*");
    QCOMPARE(selection.yearCellText(6, 3), "");

    // An end before the start marks no month.
    selection.setRange(QDate(2009, 5, 1), QDate(2009, 3, 1));
    for (int month = 1; month <= 12; ++month)
        QVERIFY(!selection.isMonthMarked(6, month));
}

void TestPeriodSelection::weekPress_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    // Row 2 of March 2009 is 2 to 8 March. Row 1 starts on Monday 23 February, in the previous
    // month, so the whole month is selected instead. Row 6 starts on Monday 30 March, so that week
    // runs into April.
    QTest::addRow("full week") << QDate(2009, 3, 1) << 2 << QDate(2009, 3, 2) << QDate(2009, 3, 8);
    QTest::addRow("Monday in the previous month") << QDate(2009, 3, 1) << 1 << QDate(2009, 3, 1) << QDate(2009, 3, 31);
    QTest::addRow("week into the next month") << QDate(2009, 3, 1) << 6 << QDate(2009, 3, 30) << QDate(2009, 4, 5);
    // February 2009 starts its grid on 26 January, so row 6 starts on Monday 2 March, in the next
    // month, and the whole of February is selected.
    QTest::addRow("Monday in the next month") << QDate(2009, 2, 1) << 6 << QDate(2009, 2, 1) << QDate(2009, 2, 28);
    QTest::addRow("first row of a month beginning on Monday")
        << QDate(2009, 6, 1) << 1 << QDate(2009, 6, 1) << QDate(2009, 6, 7);
}

void TestPeriodSelection::weekPress()
{
    QFETCH(QDate, month);
    QFETCH(int, row);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    PeriodSelection selection;
    selection.setUp(month, -6);
    selection.pressCalendarCell(row, 0);
    QCOMPARE(selection.start(), start);
    QCOMPARE(selection.end(), end);
}

void TestPeriodSelection::dayGestures()
{
    PeriodSelection selection = march2009();
    const QPoint tenth = cellOf(selection, QDate(2009, 3, 10));
    const QPoint twelfth = cellOf(selection, QDate(2009, 3, 12));
    const QPoint fifth = cellOf(selection, QDate(2009, 3, 5));

    // A press selects that single day; a drag then moves only the end.
    selection.pressCalendarCell(tenth.y(), tenth.x());
    QCOMPARE(selection.start(), QDate(2009, 3, 10));
    QCOMPARE(selection.end(), QDate(2009, 3, 10));
    selection.dragCalendarCell(twelfth.y(), twelfth.x());
    QCOMPARE(selection.end(), QDate(2009, 3, 12));

    // Dragging backwards leaves an end before the start: an empty period.
    selection.dragCalendarCell(fifth.y(), fifth.x());
    QCOMPARE(selection.start(), QDate(2009, 3, 10));
    QCOMPARE(selection.end(), QDate(2009, 3, 5));
    // Day gestures do not move the calendar.
    QCOMPARE(selection.anchor(), QDate(2009, 2, 28));
}

void TestPeriodSelection::dragOutsideMonthIgnored()
{
    PeriodSelection selection = march2009();
    // Both days appear in March's grid, which runs from 23 February to 5 April; the check ensures
    // both were found.
    const QPoint february = cellOf(selection, QDate(2009, 2, 27));
    const QPoint april = cellOf(selection, QDate(2009, 4, 2));
    QVERIFY(february.x() > 0 && april.x() > 0);

    // Presses and drags on days outside the shown month, or on the header row, keep the selection
    // at the whole of March.
    selection.pressCalendarCell(february.y(), february.x());
    QCOMPARE(selection.start(), QDate(2009, 3, 1));
    selection.dragCalendarCell(april.y(), april.x());
    QCOMPARE(selection.end(), QDate(2009, 3, 31));
    selection.dragCalendarCell(0, 3);
    QCOMPARE(selection.end(), QDate(2009, 3, 31));
}

void TestPeriodSelection::dayLooks()
{
    PeriodSelection selection;
    // Shows April 2009 with the week from 6 to 12 April selected.
    selection.setUp(QDate(2009, 4, 1), -6);
    selection.setRange(QDate(2009, 4, 6), QDate(2009, 4, 12));

    const QPoint goodFriday = cellOf(selection, QDate(2009, 4, 10));
    const CalendarDay friday = selection.calendarDay(goodFriday.y(), goodFriday.x());
    // 10 April 2009 is Good Friday: flagged as a holiday in the range but not as a weekend.
    QVERIFY(friday.holiday && friday.inRange && friday.inShownMonth && !friday.weekend);

    const QPoint saturday = cellOf(selection, QDate(2009, 4, 18));
    const CalendarDay weekend = selection.calendarDay(saturday.y(), saturday.x());
    QVERIFY(weekend.weekend && !weekend.inRange && !weekend.holiday);

    // 30 March is shown in the first row but lies outside the shown month.
    const QPoint march = cellOf(selection, QDate(2009, 3, 30));
    QVERIFY(!selection.calendarDay(march.y(), march.x()).inShownMonth);
}

void TestPeriodSelection::setRangeShowsStartMonth()
{
    PeriodSelection selection = march2009();
    // 1 January 2008 is a Tuesday, so it sits in row 1, column 2, and the anchor becomes 31
    // December 2007.
    selection.setRange(QDate(2008, 1, 1), QDate(2008, 12, 31));
    QCOMPARE(selection.anchor(), QDate(2007, 12, 31));
    QCOMPARE(selection.calendarDate(1, 2), QDate(2008, 1, 1));
    QCOMPARE(selection.monthText(), "Januar 2008");
}

void TestPeriodSelection::labels()
{
    PeriodSelection selection = march2009();
    // The range reads as dd.MM.yyyy dates joined by " - "; the month label uses the German month
    // name and the year.
    QCOMPARE(selection.rangeText(), "01.03.2009 - 31.03.2009");
    QCOMPARE(selection.monthText(), QStringLiteral("März 2009"));
}

QTEST_GUILESS_MAIN(TestPeriodSelection)
#include "TestPeriodSelection.moc"
