/*
 * A frame that shows one PeriodSelection on two SelectorGrid widgets, a year grid and a month
 * calendar, with labels for the range and the month. The grids paint their cells by calling back
 * into yearLook and calendarLook, and they report presses and drags, which are forwarded to the
 * selection. Each change to the selection, whether from the grids or from setUp and setRange, runs
 * through apply. apply redraws both grids and the labels and emits periodChanged only when start
 * or end actually moved.
 */
#include "stats/ui/TFrSelJahrMon.h"

#include "stats/StatsTexts.h"
#include "stats/ui/SelectorGrid.h"

#include <QGridLayout>
#include <QLabel>

namespace tekvora::stats {

namespace {

const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGrey(0xA0, 0xA0, 0xA0);

constexpr int kMarkedIndent = 15;

} // namespace

TFrSelJahrMon::TFrSelJahrMon(QWidget *parent)
    : QFrame(parent),
      m_yearGrid(new SelectorGrid(PeriodSelection::kYearRows, PeriodSelection::kYearColumns, QSize(34, 19), 44, this)),
      m_calendarGrid(
          new SelectorGrid(PeriodSelection::kCalendarRows, PeriodSelection::kCalendarColumns, QSize(26, 19), 28, this)),
      m_rangeLabel(new QLabel(this)),
      m_monthLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("TFrSelJahrMon"));
    m_yearGrid->setObjectName(QStringLiteral("sgJahr"));
    m_calendarGrid->setObjectName(QStringLiteral("sgMonat"));
    m_rangeLabel->setObjectName(QStringLiteral("lblZeitraum"));
    m_monthLabel->setObjectName(QStringLiteral("lblMonat"));

    auto *rangeCaption = new QLabel(texts::periodCaption, this);
    rangeCaption->setObjectName(QStringLiteral("lblZeitraumTitel"));
    auto *rangeRow = new QHBoxLayout;
    rangeRow->setSpacing(8);
    rangeRow->addWidget(rangeCaption);
    rangeRow->addWidget(m_rangeLabel);
    rangeRow->addStretch();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(12);
    layout->addWidget(m_yearGrid, 0, 0);
    layout->addLayout(rangeRow, 1, 0);
    layout->addWidget(m_calendarGrid, 0, 1);
    layout->addWidget(m_monthLabel, 1, 1);
    layout->setColumnStretch(2, 1);

    // The grids hold only these callbacks, so each cell look is computed from the current
    // m_selection at paint time.
    m_yearGrid->setLookFunction([this](int row, int column) { return yearLook(row, column); });
    m_calendarGrid->setLookFunction([this](int row, int column) { return calendarLook(row, column); });

    // Presses and drags map to separate selection calls with the grid's own cell coordinates, in
    // which row 0 and column 0 are the header cells drawn by yearLook and calendarLook.
    connect(m_yearGrid, &SelectorGrid::cellPressed, this,
            [this](int row, int column) { apply([&] { m_selection.pressYearCell(row, column); }); });
    connect(m_yearGrid, &SelectorGrid::cellDragged, this,
            [this](int row, int column) { apply([&] { m_selection.dragYearCell(row, column); }); });
    connect(m_calendarGrid, &SelectorGrid::cellPressed, this,
            [this](int row, int column) { apply([&] { m_selection.pressCalendarCell(row, column); }); });
    connect(m_calendarGrid, &SelectorGrid::cellDragged, this,
            [this](int row, int column) { apply([&] { m_selection.dragCalendarCell(row, column); }); });

    // Example: in 2025 an offset of -6 makes the year column start at 2025 - 6 + 1 = 2020. The
    // periodChanged emitted here has no receiver yet, since nothing can be connected during
    // construction.
    setUp(QDate::currentDate(), -6);
}

void TFrSelJahrMon::setUp(const QDate &reference, int yearOffset)
{
    apply([&] { m_selection.setUp(reference, yearOffset); });
}

void TFrSelJahrMon::setRange(const QDate &start, const QDate &end)
{
    apply([&] { m_selection.setRange(start, end); });
}

template<typename Change>
void TFrSelJahrMon::apply(Change change)
{
    // Start and end are captured before the change, so a press that leaves the range as it was
    // still redraws but emits nothing.
    const QDate oldStart = m_selection.start();
    const QDate oldEnd = m_selection.end();
    change();
    // The redraw runs even when the period stays the same, so anything else the change altered in
    // the selection is shown.
    redraw();
    if (m_selection.start() != oldStart || m_selection.end() != oldEnd)
        emit periodChanged(m_selection.start(), m_selection.end());
}

void TFrSelJahrMon::redraw()
{
    m_rangeLabel->setText(m_selection.rangeText());
    m_monthLabel->setText(m_selection.monthText());
    // update only schedules a repaint; the new looks are read through the look callbacks when the
    // grid paints.
    m_yearGrid->update();
    m_calendarGrid->update();
}

CellLook TFrSelJahrMon::yearLook(int row, int column) const
{
    CellLook look;
    look.text = m_selection.yearCellText(row, column);
    // The checks are ordered, so row 0 wins over column 0 and the top-left corner cell takes the
    // header look.
    if (row == 0) {
        look.background = palette().color(QPalette::Button);
        look.foreground = palette().color(QPalette::ButtonText);
    } else if (column == 0) {
        look.background = kDarkBlue;
        look.foreground = Qt::white;
    } else if (m_selection.isMonthMarked(row, column)) {
        look.background = kYellow;
        look.foreground = Qt::black;
        look.bold = true;
        look.indent = kMarkedIndent;
    } else {
        look.background = Qt::white;
        look.foreground = Qt::black;
    }
    return look;
}

CellLook TFrSelJahrMon::calendarLook(int row, int column) const
{
    CellLook look;
    look.alignment = Qt::AlignCenter;
    if (row == 0) {
        look.text = m_selection.calendarCellText(row, column);
        look.background = palette().color(QPalette::Button);
        look.foreground = palette().color(QPalette::ButtonText);
        return look;
    }
    if (column == 0) {
        look.text = m_selection.calendarCellText(row, column);
        look.background = kDarkBlue;
        look.foreground = Qt::white;
        return look;
    }
    const CalendarDay day = m_selection.calendarDay(row, column);
    look.text = day.text;
    // Range yellow wins over weekend green. A day outside the shown month is grey even when it is
    // a holiday, because the grey test comes first, yet it stays bold, since bold follows the
    // holiday flag alone.
    look.background = day.inRange ? kYellow : day.weekend ? kGreen : QColor(Qt::white);
    look.foreground = !day.inShownMonth ? kGrey : day.holiday ? kRed : QColor(Qt::black);
    look.bold = day.holiday;
    return look;
}

} // namespace tekvora::stats
