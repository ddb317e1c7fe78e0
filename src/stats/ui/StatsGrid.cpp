/*
 * Puts a read-only QTableView over a StatsTableModel, with a RecordNavigator and a search label in
 * a bar above it and an optional footer below. Key presses on the view are caught by eventFilter
 * and drive an incremental search. Typed text builds up in m_search, and searchKey moves to the
 * first row whose value in the current column starts with that text. A single-shot timer ends the
 * search after 1.5 seconds without a key. The filter dialog only stores the new filter and emits
 * filterChanged; listeners reload the model and then call rowsReloaded.
 */
#include "stats/ui/StatsGrid.h"

#include "app/AppTexts.h"
#include "stats/StatsTexts.h"
#include "stats/ui/GridColumns.h"
#include "stats/ui/GridFilterDialog.h"
#include "stats/ui/GridFooter.h"
#include "stats/ui/StatsTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tekvora::stats {

namespace {
constexpr int kSearchPauseMs = 1500;
}

StatsGrid::StatsGrid(const ViewDefinition &definition, app::RecordNavigator::Buttons buttons, bool withFooter,
                     QWidget *parent)
    : QWidget(parent),
      m_model(new StatsTableModel(definition, this)),
      m_view(new QTableView(this)),
      m_navigator(new app::RecordNavigator(buttons, this)),
      m_searchLabel(new QLabel(this))
{
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->verticalHeader()->hide();
    // Row height follows the view's font plus 6 pixels.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    fitColumnsToWidth(m_view, definition.columns);
    m_view->horizontalHeader()->setHighlightSections(false);
    // The filter sees each key before the view does, so typed characters feed this search instead
    // of the view's own keyboard search.
    m_view->installEventFilter(this);

    m_searchLabel->setObjectName(QStringLiteral("lblSearch"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_navigator);
    bar->addWidget(m_searchLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    if (withFooter) {
        m_footer = new GridFooter(m_view, this);
        m_footer->setObjectName(QStringLiteral("footer"));
        layout->addWidget(m_footer);
    }

    // Listeners get -1 when no row is current.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    // The navigator's refresh button only asks listeners to reload; its filter button opens the
    // filter dialog.
    m_navigator->bindTo(m_view, {.refresh = [this] { emit refreshRequested(); }, .filter = [this] { editFilter(); }});
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchPauseMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &StatsGrid::endSearch);
}

void StatsGrid::clearFilter()
{
    // Emits nothing and leaves the filter button's tooltip as it is; the caller decides when to
    // reload.
    m_filter.clear();
}

int StatsGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void StatsGrid::setCurrentRow(int row)
{
    // Fetches batches until the requested row is loaded or no more rows remain.
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    // A row past the end goes to the last row. An empty model gives -1, which clears the current
    // index.
    row = qMin(row, m_model->rowCount() - 1);
    if (row < 0) {
        m_view->setCurrentIndex({});
        return;
    }
    // Keeps the current cell's column, or column 0 when no cell is current.
    const int column = qMax(0, m_view->currentIndex().column());
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->scrollTo(m_model->index(row, column));
}

void StatsGrid::rowsReloaded()
{
    // New rows make the old search text meaningless, so the search ends first.
    endSearch();
    if (m_model->rowCount() > 0)
        setCurrentRow(0);
    else
        emit currentRowChanged(-1);
}

void StatsGrid::editFilter()
{
    // The dialog opens on the current column, or column 0 when none is current.
    GridFilterDialog dialog(m_model->definition(), m_filter, qMax(0, m_view->currentIndex().column()), this);
    // Cancelling keeps the old filter and emits nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_filter = dialog.filter();
    // The filter button's tooltip shows the active filter's text, or the prompt to define one.
    m_navigator->button(app::RecordNavigator::Filter)
        ->setToolTip(m_filter.isEmpty() ? app::texts::defineFilter : m_filter.text());
    emit filterChanged();
}

bool StatsGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Esc is consumed only while a search runs; otherwise the view handles it.
        if (key->key() == Qt::Key_Escape && !m_search.isEmpty()) {
            endSearch();
            return true;
        }
        if (key->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
            // The shortened text is searched again from the top. For example, "Mü" becomes "M";
            // once the text is empty, the current row stays.
            m_search.chop(1);
            searchKey({});
            return true;
        }
        const QString text = key->text();
        // Any printable text without Ctrl or Alt joins the search, Shift included, and is consumed
        // so the view never sees it.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            searchKey(text);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StatsGrid::searchKey(const QString &text)
{
    const int column = qMax(0, m_view->currentIndex().column());
    const QString wanted = m_search + text;
    // Each lookup starts at row 0. For example, "Ma" plus "r" looks for the first row whose value
    // starts with "Mar".
    const int row = wanted.isEmpty() ? currentRow() : m_model->findPrefix(column, wanted, 0);
    // On no match, the key is dropped: m_search keeps its old text and the current row does not
    // move.
    if (row < 0) {
        QApplication::beep();
    } else {
        m_search = wanted;
        m_view->setCurrentIndex(m_model->index(row, column));
        m_view->scrollTo(m_model->index(row, column));
    }
    m_searchLabel->setText(m_search.isEmpty() ? QString() : texts::searchLabel + m_search);
    // Every key restarts the pause timer, including a key that matched nothing.
    m_searchTimer.start();
}

void StatsGrid::endSearch()
{
    m_search.clear();
    m_searchLabel->clear();
    m_searchTimer.stop();
}

} // namespace tekvora::stats
