/*
 * Implements a read-only, single-row-select grid over SqlGridModel. Clicking a header chooses a
 * sort field, either directly or through the configured index rule, and the current record is
 * found again by its key after the sort changes. An attached line edit provides incremental
 * search: its key presses go through decideSearchKey, and each user edit moves to the nearest row.
 * setGridModel must be called before sorting or searching, because every step returns early
 * without a model. The background changes colour while the grid has focus.
 */
#include "db/ui/SortGridView.h"

#include "app/UserPrompt.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tekvora::db {

namespace {

/// Typed text never exceeds the field: the editor takes at most the column's maximum length.
class FieldSizeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A missing or non-positive length leaves the editor unlimited; only QLineEdit editors are
        // limited.
        const int maxLength = index.data(kGridMaxLengthRole).toInt();
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && maxLength > 0)
            line->setMaxLength(maxLength);
        return editor;
    }
};

} // namespace

SortGridView::SortGridView(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The delegate is parented to the view, which deletes it.
    setItemDelegate(new FieldSizeDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SortGridView::sortGridByColumn);
}

void SortGridView::setSortIndexes(QList<IndexDef> indexes, SortRule rule)
{
    m_indexes = std::move(indexes);
    m_rule = rule;
}

void SortGridView::setGridModel(SqlGridModel *model)
{
    m_model = model;
    setModel(model);
    // The model must not be null, because its columns are read right away.
    for (int c = 0; c < model->columns().size(); ++c)
        setColumnWidth(c, model->columns()[c].width);
}

int SortGridView::designedWidth() const
{
    // The width needed to show every column without scrolling: both frames, a vertical scroll bar
    // and the sum of the column widths.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    if (m_model)
        for (const GridColumn &column : m_model->columns())
            width += column.width;
    return width;
}

void SortGridView::sortGridByColumn(int column)
{
    if (!m_model || column < 0 || column >= m_model->columns().size())
        return;
    const QString field = m_model->columns()[column].field;
    // Without indexes, the clicked column's field is sorted on directly.
    if (m_indexes.isEmpty()) {
        sortGridByField(field);
        return;
    }
    QStringList fields;
    for (const GridColumn &c : m_model->columns())
        fields << c.field;
    // The rule picks the helper; the chosen index's first field becomes the sort field. If no
    // index is chosen, or it has no fields, the sort stays as it was.
    const IndexChoice choice = m_rule == SortRule::FieldBegins
                                   ? chooseIndexForColumn(lastSort(), m_indexes, fields, field)
                                   : chooseIndexForField(lastSort(), m_indexes, fields, field, false);
    if (choice.index && !choice.index->fields.isEmpty())
        sortGridByField(choice.index->fields.first());
}

void SortGridView::sortGridByField(const QString &field)
{
    if (!m_model || m_model->columns().isEmpty())
        return;
    // The key is read before the sort changes, so the same record can be selected again
    // afterwards.
    const QVariant key = currentKey();
    const bool shown = std::any_of(m_model->columns().cbegin(), m_model->columns().cend(), [&](const GridColumn &c) {
        return c.field.compare(field, Qt::CaseInsensitive) == 0;
    });
    // A field that no column shows, compared without case, falls back to the first column's field.
    m_model->setSortField(shown ? field : m_model->columns().first().field);
    goToKey(key);
    emit sortFieldChanged(m_model->sortField());
}

void SortGridView::goToRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The current column is kept. Without one, the sort column is used, clamped to 0 when it is
    // negative.
    const int column = currentIndex().isValid() ? currentIndex().column() : std::max(0, m_model->sortColumn());
    const QModelIndex index = m_model->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
}

void SortGridView::goToKey(const QVariant &key)
{
    if (!m_model)
        return;
    const int row = m_model->rowOfKey(key);
    // A key that is not found, including an empty key, goes to the first row.
    goToRow(row < 0 ? 0 : row);
}

QVariant SortGridView::currentKey() const
{
    return m_model && currentIndex().isValid() ? m_model->keyAt(currentIndex().row()) : QVariant();
}

void SortGridView::attachSearchBox(QLineEdit *searchBox, app::UserPrompt &prompt)
{
    m_searchBox = searchBox;
    m_prompt = &prompt;
    searchBox->installEventFilter(this);
    // textEdited fires only for user edits, not for setText.
    connect(searchBox, &QLineEdit::textEdited, this, &SortGridView::searchFor);
}

QLineEdit *SortGridView::searchBox() const
{
    return qobject_cast<QLineEdit *>(m_searchBox.data());
}

void SortGridView::startSearchWith(QChar key)
{
    QLineEdit *box = searchBox();
    if (!box)
        return;
    // The box is emptied before the first key is judged, so a Number column never sees old text.
    // Because setText does not emit textEdited, the search is started explicitly.
    box->clear();
    box->setFocus();
    if (takeSearchKey(*box, key)) {
        box->setText(QString(key));
        searchFor(box->text());
    }
}

void SortGridView::searchFor(const QString &text)
{
    if (m_model)
        goToRow(m_model->rowOfNearest(text));
}

bool SortGridView::takeSearchKey(QLineEdit &box, QChar key)
{
    // Without a model the column is -1, and decideSearchKey then takes nothing.
    const int column = m_model ? m_model->sortColumn() : -1;
    const SearchKeyDecision decision = decideSearchKey(
        column, m_model ? m_model->searchKind(column) : SearchFieldKind::NotSearchable, box.text(), key);
    if (decision.notSearchable && m_prompt)
        m_prompt->inform(QStringLiteral("Dieses Feld ist kein Suchfeld!"));
    if (decision.clearText)
        box.clear();
    return decision.accept;
}

bool SortGridView::eventFilter(QObject *watched, QEvent *event)
{
    // Other objects and event types go to the base filter unchanged.
    if (watched != m_searchBox.data() || event->type() != QEvent::KeyPress)
        return QTableView::eventFilter(watched, event);
    QLineEdit *box = searchBox();
    if (!box)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const QString text = keyEvent->text();
    // Keys with no text, several characters, or Ctrl or Alt held pass through untouched.
    if (text.size() != 1 || keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar key = text.front();
    // Only typed characters are filtered; Enter, Esc, Tab and editing keys keep their meaning.
    if (key != kBackspaceKey && !key.isPrint())
        return false;
    // Returning true swallows a refused key. Any clearing of the box happens before an accepted
    // key is inserted.
    return !takeSearchKey(*box, key);
}

void SortGridView::focusInEvent(QFocusEvent *event)
{
    // While focused, the grid uses the application's ToolTipBase colour as its background.
    setBackground(QPalette::ToolTipBase);
    QTableView::focusInEvent(event);
}

void SortGridView::focusOutEvent(QFocusEvent *event)
{
    setBackground(QPalette::Base);
    QTableView::focusOutEvent(event);
}

void SortGridView::setBackground(QPalette::ColorRole role)
{
    QPalette pal = palette();
    // Only the Base role of the view's own palette changes; the other colours stay as they are.
    pal.setColor(QPalette::Base, QGuiApplication::palette().color(role));
    setPalette(pal);
}

} // namespace tekvora::db
