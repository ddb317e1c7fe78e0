/*
 * Implements the read-only text grid used by the backup dialogs. The constructor fixes the font,
 * the row selection and the column widths once. The writers grow the row count on demand, so
 * callers can write rows without counting them first. A cell's item is created on its first write
 * and reused afterwards, and reading a cell that was never written gives an empty string.
 */
#include "backup/ui/BackupGrid.h"

#include <QFont>
#include <QHeaderView>

namespace tekvora::backup {

namespace {
// Rows appended when a write lands past the last row: writing row 250 of a grid with 240 rows
// leaves it with 350 rows.
constexpr int kRowsAddedAtOnce = 100;
}

BackupGrid::BackupGrid(const QString &objectName, const QStringList &headings, const QList<int> &widths,
                       QWidget *parent)
    : QTableWidget(0, int(headings.size()), parent)
{
    setObjectName(objectName);
    QFont fixedPitch(QStringLiteral("Courier New"));
    fixedPitch.setStyleHint(QFont::TypeWriter);
    setFont(fixedPitch);
    setHorizontalHeaderLabels(headings);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Row height comes from the fixed-pitch font's line height plus 4 pixels, so rows fit the font
    // set above.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: sizing to the contents would measure every row again with each one written.
    const int character = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Each listed column gets its character count plus two, measured in widths of '0': a column of
    // 12 is as wide as 14 zeros. Columns without a width keep the default.
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, (widths.at(column) + 2) * character);
}

void BackupGrid::reset(int rows)
{
    // clearContents deletes the items but keeps the headings, so later writes create fresh items.
    clearContents();
    setRowCount(rows);
}

void BackupGrid::setCells(int row, const QStringList &cells)
{
    // Extra strings beyond the column count are dropped; a shorter list leaves the remaining cells
    // of the row as they were.
    for (int column = 0; column < cells.size() && column < columnCount(); ++column)
        setCell(row, column, cells.at(column));
}

void BackupGrid::setCell(int row, int column, const QString &text)
{
    // Growth is by 100 rows rather than to exactly row + 1, so writing rows one after another does
    // not resize the table for every row.
    if (row >= rowCount())
        setRowCount(row + kRowsAddedAtOnce);
    if (QTableWidgetItem *existing = item(row, column))
        existing->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QString BackupGrid::cell(int row, int column) const
{
    const QTableWidgetItem *found = item(row, column);
    return found ? found->text() : QString();
}

void BackupGrid::keepVisible(int row)
{
    // Only rows with an item in column 0 can be scrolled to; a row never written there leaves the
    // view where it is.
    if (QTableWidgetItem *first = item(row, 0))
        scrollToItem(first);
}

} // namespace tekvora::backup
