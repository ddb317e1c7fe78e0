#pragma once

#include "app/ui/FormStorage.h"

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QTableView;
class QWidget;

namespace tekvora::app {
class RecordNavigator;
}

namespace tekvora::masterdata {

class MasterEditor;

/// The top bar of a master-data editor: "Suchen" with the search box, the navigator with all its buttons
/// and, last, "?Info?"; search box and navigator are attached to the editor, Ctrl+PageDown in the search box
/// goes to the grid. Further controls go in before the last item of `layout`.
struct EditorTopBar
{
    QHBoxLayout *layout = nullptr;
    QLineEdit *searchBox = nullptr;
    app::RecordNavigator *navigator = nullptr;
};
EditorTopBar makeEditorTopBar(MasterEditor &editor, const QString &manualPage, QWidget *parent);

/// The grid's column widths kept under `key` ("GridPersonal.Columns") and restored from there.
void saveColumnWidths(const QTableView &grid, const app::FormStorage &storage, const QString &key);
void restoreColumnWidths(QTableView &grid, const app::FormStorage &storage, const QString &key);

} // namespace tekvora::masterdata
