/*
 * Tests a period selector built from two SelectorGrid widgets, one for years and months and one
 * for the weeks and days of a month. Presses, held moves and releases on grid cells set the
 * frame's start and end dates, refresh its period and month labels, and emit periodChanged with
 * the new start. Each test function gets a fresh frame set up for 15 March 2009, whose first
 * period is March 2009.
 */
#include "stats/ui/SelectorGrid.h"
#include "stats/ui/TFrSelJahrMon.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using tekvora::stats::SelectorGrid;
using tekvora::stats::TFrSelJahrMon;

namespace {

QPoint centreOf(const SelectorGrid *grid, int row, int column)
{
    // Cells are addressed by row and column through cellRect, so these points follow the grid's
    // own layout.
    return grid->cellRect(row, column).center();
}

/// A mouse move with the given buttons held; QTest::mouseMove cannot hold a button.
void moveHeld(SelectorGrid *grid, int row, int column, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local = centreOf(grid, row, column);
    // The event names no triggering button but reports buttons as held, which is how a real drag
    // move reaches the grid.
    QMouseEvent move(QEvent::MouseMove, local, grid->mapToGlobal(local), Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(grid, &move);
}

} // namespace

class TestTFrSelJahrMon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void yearPressAndLabels();
    void dragAcrossMonths();
    void onlyTheLeftButtonAloneCounts_data();
    void onlyTheLeftButtonAloneCounts();
    void calendarWeekAndDays();

private:
    TFrSelJahrMon *m_frame = nullptr;
};

void TestTFrSelJahrMon::init()
{
    m_frame = new TFrSelJahrMon;
    // The date fixes the first period, the month of March 2009, which later checks expect to
    // survive ignored input.
    m_frame->setUp(QDate(2009, 3, 15), -6);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void TestTFrSelJahrMon::cleanup()
{
    // Deleting here gives the next test function a new frame with no period or signal history.
    delete m_frame;
}

void TestTFrSelJahrMon::yearPressAndLabels()
{
    QSignalSpy changed(m_frame, &TFrSelJahrMon::periodChanged);
    auto *years = m_frame->findChild<SelectorGrid *>("sgJahr");
    QVERIFY(years);
    // In this frame, row 5, column 0 selects the whole year 2008.
    QTest::mouseClick(years, Qt::LeftButton, Qt::NoModifier, centreOf(years, 5, 0));
    QCOMPARE(m_frame->start(), QDate(2008, 1, 1));
    QCOMPARE(m_frame->end(), QDate(2008, 12, 31));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toDate(), QDate(2008, 1, 1));
    QCOMPARE(m_frame->findChild<QLabel *>("lblZeitraum")->text(), "01.01.2008 - 31.12.2008");
    QCOMPARE(m_frame->findChild<QLabel *>("lblMonat")->text(), "Januar 2008");

    // A second click on the year already selected emits no second periodChanged, because the
    // period stays the same.
    QTest::mouseClick(years, Qt::LeftButton, Qt::NoModifier, centreOf(years, 5, 0));
    QCOMPARE(changed.size(), 1);
}

void TestTFrSelJahrMon::dragAcrossMonths()
{
    auto *years = m_frame->yearGrid();
    // Row 6 holds 2009, and its columns 3 to 5 are March to May. Pressing on one month, moving
    // with the left button held and releasing on another selects every month in between.
    QTest::mousePress(years, Qt::LeftButton, Qt::NoModifier, centreOf(years, 6, 3));
    moveHeld(years, 6, 4);
    moveHeld(years, 6, 5);
    QTest::mouseRelease(years, Qt::LeftButton, Qt::NoModifier, centreOf(years, 6, 5));
    QCOMPARE(m_frame->start(), QDate(2009, 3, 1));
    QCOMPARE(m_frame->end(), QDate(2009, 5, 31));
}

void TestTFrSelJahrMon::onlyTheLeftButtonAloneCounts_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");

    QTest::addRow("right button") << int(Qt::RightButton) << int(Qt::NoModifier);
    QTest::addRow("left with shift") << int(Qt::LeftButton) << int(Qt::ShiftModifier);
    QTest::addRow("left with control") << int(Qt::LeftButton) << int(Qt::ControlModifier);
}

void TestTFrSelJahrMon::onlyTheLeftButtonAloneCounts()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    auto *years = m_frame->yearGrid();
    // A press with any other button, or with a modifier, is ignored, so the drag to June 2009
    // leaves the period at March 2009.
    QTest::mousePress(years, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), centreOf(years, 5, 0));
    moveHeld(years, 6, 6, Qt::MouseButtons(button), Qt::KeyboardModifiers(modifiers));
    QTest::mouseRelease(years, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), centreOf(years, 6, 6));
    QCOMPARE(m_frame->start(), QDate(2009, 3, 1));
    QCOMPARE(m_frame->end(), QDate(2009, 3, 31));

    // Moving with the left and another button held is no drag either.
    moveHeld(years, 6, 7, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(m_frame->end(), QDate(2009, 3, 31));
}

void TestTFrSelJahrMon::calendarWeekAndDays()
{
    auto *calendar = m_frame->findChild<SelectorGrid *>("sgMonat");
    QVERIFY(calendar);
    // March 2009 begins on a Sunday: row 2 is the week of Monday 2 March.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, centreOf(calendar, 2, 0));
    // Column 0 of the calendar is the week cell: a click there selects Monday to Sunday of that
    // row.
    QCOMPARE(m_frame->start(), QDate(2009, 3, 2));
    QCOMPARE(m_frame->end(), QDate(2009, 3, 8));

    // A click on the week cell of row 1 leaves the start at 2 March.
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, centreOf(calendar, 1, 0));
    QCOMPARE(m_frame->start(), QDate(2009, 3, 2));

    // 10 March is a Tuesday in row 3; drag to Thursday 12 March.
    QTest::mousePress(calendar, Qt::LeftButton, Qt::NoModifier, centreOf(calendar, 3, 2));
    moveHeld(calendar, 3, 3);
    // The release cell sets the end, one column past the last held move.
    QTest::mouseRelease(calendar, Qt::LeftButton, Qt::NoModifier, centreOf(calendar, 3, 4));
    QCOMPARE(m_frame->start(), QDate(2009, 3, 10));
    QCOMPARE(m_frame->end(), QDate(2009, 3, 12));
    // The period label joins start and end in dd.MM.yyyy with " - ".
    QCOMPARE(m_frame->findChild<QLabel *>("lblZeitraum")->text(), "10.03.2009 - 12.03.2009");
}

QTEST_MAIN(TestTFrSelJahrMon)
#include "TestTFrSelJahrMon.moc"
