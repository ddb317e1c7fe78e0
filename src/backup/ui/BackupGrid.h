#pragma once

#include <QTableWidget>

namespace tekvora::backup {

/// The string grids of the backup dialogs: read-only rows of text in the fixed-pitch font
/// "Courier New", so the right-aligned numbers line up.
class BackupGrid : public QTableWidget
{
public:
    /// `widths`: characters per column; the last column takes the rest.
    BackupGrid(const QString &objectName, const QStringList &headings, const QList<int> &widths,
               QWidget *parent = nullptr);

    /// Empties every cell and sets the number of data rows.
    void reset(int rows);
    /// Writes a row, adding rows (100 at a time) when it lies beyond the last.
    void setCells(int row, const QStringList &cells);
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;
    /// Scrolls so that the row stays visible.
    void keepVisible(int row);
};

} // namespace tekvora::backup
