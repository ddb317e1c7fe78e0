/*
 * Builds a row of tool buttons from one fixed table, in table order, keeping only the buttons
 * whose flags the caller passed, and reports each click through the clicked signal. bindTo
 * connects that signal to a grid: the six move buttons work out a target row from the current one
 * and pass it to moveToRow, which fetches lazily loaded rows and clamps the row; the other buttons
 * run the matching RecordActions callback. button() finds a created button again by its object
 * name from the same table.
 */
#include "app/ui/RecordNavigator.h"
#include "app/AppTexts.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace tekvora::app {

namespace {

// One table row: the flag, the object name button() searches for, the button text and its tooltip.
struct ButtonInfo
{
    RecordNavigator::Button which;
    const char *name;
    QString glyph;
    QString hint;
};

// Built once, on the first call. The row's order follows this list, not the flag values: Edit
// (0x1000) sits before Post (0x100).
const QList<ButtonInfo> &buttonInfos()
{
    static const QList<ButtonInfo> kInfos{
        {RecordNavigator::First, "btnFirst", QStringLiteral("|◀"), texts::firstRecord},
        {RecordNavigator::PriorPage, "btnPriorPage", QStringLiteral("◀◀"), texts::priorPage},
        {RecordNavigator::Prior, "btnPrior", QStringLiteral("◀"), texts::priorRecord},
        {RecordNavigator::Next, "btnNext", QStringLiteral("▶"), texts::nextRecord},
        {RecordNavigator::NextPage, "btnNextPage", QStringLiteral("▶▶"), texts::nextPage},
        {RecordNavigator::Last, "btnLast", QStringLiteral("▶|"), texts::lastRecord},
        {RecordNavigator::Insert, "btnInsert", QStringLiteral("+"), texts::insertRecord},
        {RecordNavigator::Delete, "btnDelete", QStringLiteral("−"), texts::deleteRecordHint},
        {RecordNavigator::Edit, "btnEdit", QStringLiteral("✎"), texts::editRecord},
        {RecordNavigator::Post, "btnPost", QStringLiteral("✓"), texts::postRecord},
        {RecordNavigator::Cancel, "btnCancel", QStringLiteral("✗"), texts::cancelRecord},
        {RecordNavigator::Refresh, "btnRefresh", QStringLiteral("⟳"), texts::refreshRecords},
        {RecordNavigator::Filter, "btnFilter", texts::filterRecords, texts::defineFilter},
    };
    return kInfos;
}

/// Rows the grid shows at once, for the page moves.
int pageRows(const QAbstractItemView &grid)
{
    // A table uses the vertical header's default row height, other views the height hinted for row
    // 0. Both divisors are kept at least 1, so an empty or zero-height view still pages by one
    // row; a 300 px viewport with 25 px rows gives 12.
    const auto *table = qobject_cast<const QTableView *>(&grid);
    const int rowHeight = table ? table->verticalHeader()->defaultSectionSize() : grid.sizeHintForRow(0);
    return std::max(1, grid.viewport()->height() / std::max(1, rowHeight));
}

void run(const std::function<void()> &action)
{
    // An empty action makes the button do nothing.
    if (action)
        action();
}

} // namespace

void moveToRow(QAbstractItemView &grid, int row)
{
    QAbstractItemModel *model = grid.model();
    if (!model)
        return;
    // Fetches until the requested row is loaded or the model has nothing more; for Last, which
    // asks for INT_MAX, this loads every row.
    while (row >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    const int count = model->rowCount();
    // With no rows, nothing becomes current and the view is left as it is.
    if (count == 0)
        return;
    const QModelIndex current = grid.currentIndex();
    // Clamping keeps moves within the rows: Prior on row 0 asks for -1 and lands on 0. The column
    // stays, or is 0 when nothing was current.
    const QModelIndex target = model->index(std::clamp(row, 0, count - 1), current.isValid() ? current.column() : 0);
    grid.setCurrentIndex(target);
    grid.scrollTo(target);
}

RecordNavigator::RecordNavigator(Buttons buttons, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonInfo &info : buttonInfos()) {
        if (!buttons.testFlag(info.which))
            continue;
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(info.name));
        button->setText(info.glyph);
        button->setToolTip(info.hint);
        button->setAutoRaise(false);
        button->setMinimumWidth(28);
        // Without focus the button never takes it from the grid.
        button->setFocusPolicy(Qt::NoFocus);
        const Button which = info.which;
        connect(button, &QToolButton::clicked, this, [this, which] { emit clicked(which); });
        layout->addWidget(button);
    }
    layout->addStretch();
}

void RecordNavigator::bindTo(QAbstractItemView *grid, RecordActions actions)
{
    // The grid is the connection's context, so the connection ends when the grid is destroyed; the
    // actions are moved into the lambda and live as long as it does.
    connect(this, &RecordNavigator::clicked, grid, [grid, actions = std::move(actions)](Button which) {
        grid->setFocus();
        // With no current row, Next goes to row 0 (-1 + 1) and Prior asks for -2, which clamps to
        // 0.
        const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
        switch (which) {
        case First:
            moveToRow(*grid, 0);
            break;
        case PriorPage:
            moveToRow(*grid, row - pageRows(*grid));
            break;
        case Prior:
            moveToRow(*grid, row - 1);
            break;
        case Next:
            moveToRow(*grid, row + 1);
            break;
        case NextPage:
            moveToRow(*grid, row + pageRows(*grid));
            break;
        case Last:
            moveToRow(*grid, INT_MAX);
            break;
        case Insert:
            run(actions.insert);
            break;
        case Delete:
            run(actions.remove);
            break;
        case Edit:
            run(actions.edit);
            break;
        case Post:
            run(actions.post);
            break;
        case Cancel:
            run(actions.cancel);
            break;
        case Refresh:
            run(actions.refresh);
            break;
        case Filter:
            run(actions.filter);
            break;
        }
    });
}

QToolButton *RecordNavigator::button(Button which) const
{
    for (const ButtonInfo &info : buttonInfos()) {
        if (info.which == which)
            return findChild<QToolButton *>(QLatin1String(info.name));
    }
    return nullptr;
}

} // namespace tekvora::app
