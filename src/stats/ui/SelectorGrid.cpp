/*
 * Paints a fixed-size widget of rows by columns cells, separated and framed by one-pixel lines;
 * the first column has its own width and all other cells share one size. Painting asks the look
 * function for each cell's text, colours, font weight and alignment. Mouse events are mapped to
 * cells through the same geometry that painting uses. A press emits cellPressed, while a held move
 * or a release emits cellDragged. All of these require the left button with no modifier key.
 */
#include "stats/ui/SelectorGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace tekvora::stats {

namespace {

constexpr int kGridLine = 1;

bool leftButtonAlone(const QMouseEvent *event)
{
    // Checks only the modifier keys; each caller checks the buttons itself.
    return event->modifiers() == Qt::NoModifier;
}

} // namespace

SelectorGrid::SelectorGrid(int rows, int columns, QSize cellSize, int firstColumnWidth, QWidget *parent)
    : QWidget(parent), m_rows(rows), m_columns(columns), m_cellSize(cellSize), m_firstColumnWidth(firstColumnWidth)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SelectorGrid::setLookFunction(LookFunction look)
{
    m_look = std::move(look);
    update();
}

QRect SelectorGrid::cellRect(int row, int column) const
{
    // Worked example with a first column 80 wide and cells 30 wide: column 0 starts at x 1, column
    // 1 at 1+80+1 = 82, and column 2 at 82+31 = 113.
    const int x = column == 0
                      ? kGridLine
                      : kGridLine + m_firstColumnWidth + kGridLine + (column - 1) * (m_cellSize.width() + kGridLine);
    const int width = column == 0 ? m_firstColumnWidth : m_cellSize.width();
    const int y = kGridLine + row * (m_cellSize.height() + kGridLine);
    return QRect(x, y, width, m_cellSize.height());
}

QSize SelectorGrid::sizeHint() const
{
    // The size runs from the last cell plus one frame line. For 2 rows 20 high, the last cell
    // starts at y 22 and ends at bottom 41, so the height is 43.
    const QRect last = cellRect(m_rows - 1, m_columns - 1);
    return QSize(last.right() + 1 + kGridLine, last.bottom() + 1 + kGridLine);
}

bool SelectorGrid::cellAt(const QPoint &point, int &row, int &column) const
{
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (cellRect(r, c).adjusted(0, 0, kGridLine, kGridLine).contains(point)) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

void SelectorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // This fill shows through between the cells as the grid lines.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    // Without a look function, the widget shows only the line colour.
    if (!m_look)
        return;
    const QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const CellLook look = m_look(r, c);
            const QRect cell = cellRect(r, c);
            painter.fillRect(cell, look.background);
            painter.setPen(look.foreground);
            painter.setFont(look.bold ? bold : normal);
            // Centred text gets the whole cell. Any other alignment starts after the indent and
            // stops 2 pixels before the right edge.
            const QRect textArea = look.alignment & Qt::AlignHCenter ? cell : cell.adjusted(look.indent, 0, -2, 0);
            painter.drawText(textArea, int(look.alignment), look.text);
        }
    }
}

void SelectorGrid::mousePressEvent(QMouseEvent *event)
{
    int row = 0;
    int column = 0;
    // The press counts only when the left button changed and is the only button held.
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton && leftButtonAlone(event)
        && cellAt(event->position().toPoint(), row, column))
        emit cellPressed(row, column);
}

void SelectorGrid::mouseMoveEvent(QMouseEvent *event)
{
    int row = 0;
    int column = 0;
    if (event->buttons() == Qt::LeftButton && leftButtonAlone(event)
        && cellAt(event->position().toPoint(), row, column))
        emit cellDragged(row, column);
}

void SelectorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    int row = 0;
    int column = 0;
    // After a release the button set is empty, so this fires only when no other button stayed
    // down.
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::NoButton && leftButtonAlone(event)
        && cellAt(event->position().toPoint(), row, column))
        emit cellDragged(row, column);
}

} // namespace tekvora::stats
