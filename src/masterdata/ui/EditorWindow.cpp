/*
 * Assembles the shared top bar of the master-data editors, and keeps a grid's column widths in the
 * form storage as one comma-separated string. makeEditorTopBar creates the widgets first and then
 * hands the search box and navigator to the editor, which takes over their keys and actions.
 */
#include "masterdata/ui/EditorWindow.h"

#include "db/ui/SortGridView.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/ui/MasterEditor.h"
#include "app/ui/ManualPages.h"
#include "app/ui/RecordNavigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

namespace tekvora::masterdata {

EditorTopBar makeEditorTopBar(MasterEditor &editor, const QString &manualPage, QWidget *parent)
{
    // The navigator shows these nine buttons; attachNavigator supplies the actions for insert,
    // delete, post, cancel and refresh.
    constexpr app::RecordNavigator::Buttons kButtons =
        app::RecordNavigator::First | app::RecordNavigator::Prior | app::RecordNavigator::Next
        | app::RecordNavigator::Last | app::RecordNavigator::Insert | app::RecordNavigator::Delete
        | app::RecordNavigator::Post | app::RecordNavigator::Cancel | app::RecordNavigator::Refresh;
    EditorTopBar bar;
    auto *label = new QLabel(texts::searchLabel, parent);
    bar.searchBox = new QLineEdit(parent);
    bar.searchBox->setObjectName(QStringLiteral("EditSuchen"));
    bar.searchBox->setToolTip(texts::searchTermHint);
    // As the label's buddy, the search box gets the focus through a mnemonic in the label text.
    label->setBuddy(bar.searchBox);
    bar.navigator = new app::RecordNavigator(kButtons, parent);
    bar.navigator->setObjectName(QStringLiteral("DBNavigator1"));
    bar.layout = new QHBoxLayout;
    bar.layout->addWidget(label);
    // Stretch 1 lets the search box take the spare width of the bar.
    bar.layout->addWidget(bar.searchBox, 1);
    bar.layout->addWidget(bar.navigator);
    bar.layout->addWidget(app::makeInfoButton(manualPage, parent));
    editor.attachNavigator(bar.navigator);
    editor.attachSearchBox(bar.searchBox);
    // The focus jump fires only with Control held, which matches the Ctrl+PageDown of the header.
    editor.addFocusJump(bar.searchBox, Qt::Key_PageDown, editor.grid());
    return bar;
}

void saveColumnWidths(const QTableView &grid, const app::FormStorage &storage, const QString &key)
{
    QStringList widths;
    for (int c = 0; c < grid.horizontalHeader()->count(); ++c)
        widths << QString::number(grid.columnWidth(c));
    // Three columns of 80, 120 and 45 pixels are stored as "80,120,45".
    storage.setValue(key, widths.join(QLatin1Char(',')));
}

void restoreColumnWidths(QTableView &grid, const app::FormStorage &storage, const QString &key)
{
    const QStringList widths = storage.value(key).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Stored widths apply only when their count matches the grid's columns, so a changed set of
    // columns keeps the default widths.
    if (widths.size() != grid.horizontalHeader()->count())
        return;
    for (int c = 0; c < widths.size(); ++c) {
        const int width = widths[c].toInt();
        // A zero, a non-number (toInt gives 0) or a width of 2000 or more leaves that column as it
        // is.
        if (width > 0 && width < 2000)
            grid.setColumnWidth(c, width);
    }
}

} // namespace tekvora::masterdata
