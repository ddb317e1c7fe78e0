#pragma once

#include <QFlags>
#include <QWidget>

#include <functional>

class QAbstractItemView;
class QToolButton;

namespace tekvora::app {

/// What a navigator's buttons do besides moving; an empty action leaves its button without effect.
struct RecordActions
{
    std::function<void()> insert = {};
    std::function<void()> remove = {};
    std::function<void()> edit = {};
    std::function<void()> post = {};
    std::function<void()> cancel = {};
    std::function<void()> refresh = {};
    std::function<void()> filter = {};
};

/// The button row over a grid: moving through the records and, as configured, refresh, filter and the
/// editing buttons; its buttons take no focus, so the grid keeps it. A window creates it with the buttons its
/// description lists and binds it to its grid:
///     auto *navigator = new app::RecordNavigator(app::RecordNavigator::First | ... , this);
///     navigator->bindTo(grid, {.insert = [this] { insertRecord(); }, .remove = ...});
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button {
        First = 0x1,
        PriorPage = 0x2,
        Prior = 0x4,
        Next = 0x8,
        NextPage = 0x10,
        Last = 0x20,
        Insert = 0x40,
        Delete = 0x80,
        Post = 0x100,
        Cancel = 0x200,
        Refresh = 0x400,
        Filter = 0x800,
        Edit = 0x1000,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    RecordNavigator(Buttons buttons, QWidget *parent = nullptr);

    QToolButton *button(Button which) const;

    /// The moves go to the grid's first, prior, next or last row, or a page (what the grid shows) up or down,
    /// keeping the column and fetching rows a lazy model has not read yet; the other buttons run `actions`.
    /// The grid takes the focus first, so a cell being typed into hands its value over before the action.
    void bindTo(QAbstractItemView *grid, RecordActions actions);

signals:
    void clicked(tekvora::app::RecordNavigator::Button which);
};

/// Makes `row` of the grid current, kept within its rows (fetching those a lazy model has not read yet) and in
/// the current column; for a window that moves after inserting or deleting a record.
void moveToRow(QAbstractItemView &grid, int row);

} // namespace tekvora::app

Q_DECLARE_OPERATORS_FOR_FLAGS(tekvora::app::RecordNavigator::Buttons)
