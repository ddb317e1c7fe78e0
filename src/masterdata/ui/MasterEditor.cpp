/*
 * Ties a table's record buffer (m_record) to a sortable grid (m_model, m_grid) and to bound line
 * edits, so that all of them stay on one row. Grid moves arrive in rowChanged, which posts a
 * pending edit before the row is left. Moves made by the editor itself set m_syncing, so
 * rowChanged ignores them; syncRecord then moves the record to the grid's key, refreshes the
 * fields and emits currentChanged. Edits are shown as a pending row until commitEdit posts them
 * and reloads. A detail editor refilters on its master's currentChanged.
 */
#include "masterdata/ui/MasterEditor.h"

#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "app/ui/RecordNavigator.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcut>

namespace tekvora::masterdata {

namespace {

// Double-quotes a column name for SQL and doubles any inner quote: ab"c becomes "ab""c".
QString quotedField(const QString &field)
{
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

MasterEditor::MasterEditor(MasterTable table, db::GridColumns columns, QSqlDatabase db, app::UserPrompt &prompt,
                           QWidget *window)
    : QObject(window), m_record(table, prompt, db), m_window(window)
{
    // Edits typed into the grid go to editRow and through the record, not straight to the
    // database.
    m_model = new db::SqlGridModel(db, table.table, table.keyField, std::move(columns), {}, this);
    m_model->setEditHandler(
        [this](int row, const QString &field, const QVariant &value) { return editRow(row, field, value); });
    m_grid = new db::SortGridView(window);
    m_grid->setObjectName(QStringLiteral("Grid") + table.table);
    m_grid->setGridModel(m_model);
    // Double-click is not an edit trigger; the handler below lets a registered action take
    // precedence over editing.
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSortIndexes(m_record.cursor().indexes(), db::SortGridView::SortRule::FieldBegins);
    // The editor filters the grid's key presses for the mark column.
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MasterEditor::rowChanged);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Actions are looked up by column field name; an invalid index looks up the empty name.
        const QString field = index.isValid() ? m_model->columns()[index.column()].field : QString();
        if (const auto action = m_doubleClicks.constFind(field); action != m_doubleClicks.cend())
            (*action)();
        else if (index.isValid() && (m_model->flags(index) & Qt::ItemIsEditable))
            m_grid->edit(index);
    });
    // A detail editor inside a window leaves F10 and Alt+Backspace to the window's own editor: the same
    // shortcut twice in one window would fire neither.
    if (window->isWindow()) {
        auto *post = new QShortcut(QKeySequence(Qt::Key_F10), window);
        connect(post, &QShortcut::activated, this, [this] { commitEdit(); });
        auto *cancel = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace), window);
        connect(cancel, &QShortcut::activated, this, &MasterEditor::cancelEdit);
    }
}

MasterEditor::~MasterEditor() = default;

bool MasterEditor::open(const db::SqlFilter &filter)
{
    // The record is opened before the model is filtered; a failure in either step is reported as
    // the table not being opened.
    app::Result<void> opened = m_record.open();
    if (opened)
        opened = m_model->setFilter(filter);
    if (!opened) {
        reportUnread(opened);
        return false;
    }
    // On an empty result goToRow(0) does nothing, and syncRecord loads whatever key is current.
    goToRow(0);
    syncRecord();
    return true;
}

bool MasterEditor::setFilter(const db::SqlFilter &filter)
{
    if (!commitEdit())
        return false;
    // The key is kept so the grid can return to the same record after the refilter, if that record
    // still matches.
    const QVariant key = m_record.key();
    {
        // m_syncing silences rowChanged during the refilter; the single syncRecord after the block
        // loads the record.
        QScopedValueRollback guard(m_syncing, true);
        // A failed refilter is reported to the user, but the result still counts as done, because
        // the edit was already posted.
        reportUnread(m_model->setFilter(filter));
        m_grid->goToKey(key);
    }
    syncRecord();
    return true;
}

void MasterEditor::sortBy(const QString &field)
{
    // The comparison ignores case, so asking for the current sort field again does nothing and
    // posts nothing.
    if (m_model->sortField().compare(field, Qt::CaseInsensitive) == 0)
        return;
    // A new order moves the rows: the edit is stored first so that it stays with its row.
    if (!commitEdit())
        return;
    // The shared last-sort state records the field, and after sorting the column the model
    // actually sorted on.
    db::lastSort().lastField = field;
    QScopedValueRollback guard(m_syncing, true);
    m_grid->sortGridByField(field);
    db::lastSort().lastColumn = m_model->sortColumn();
}

void MasterEditor::attachNavigator(app::RecordNavigator *navigator)
{
    m_navigator = navigator;
    // The navigator buttons run the same editor actions as the shortcuts and buttons, so posting
    // and cancelling always go through the same checks.
    navigator->bindTo(m_grid, {.insert = [this] { insertRecord(); },
                               .remove = [this] { deleteRecord(); },
                               .post = [this] { commitEdit(); },
                               .cancel = [this] { cancelEdit(); },
                               .refresh = [this] { refreshRows(); }});
}

void MasterEditor::attachSearchBox(QLineEdit *searchBox)
{
    m_searchBox = searchBox;
    // The editor also filters the search box, for Enter and for focus changes.
    m_grid->attachSearchBox(searchBox, m_record.prompt());
    searchBox->installEventFilter(this);
}

void MasterEditor::attachPostCancel(QAbstractButton *post, QAbstractButton *cancel)
{
    if (post)
        connect(post, &QAbstractButton::clicked, this, [this] { commitEdit(); });
    if (cancel)
        connect(cancel, &QAbstractButton::clicked, this, &MasterEditor::cancelEdit);
}

void MasterEditor::bindField(QLineEdit *edit, const QString &field)
{
    m_fields.insert(edit, field);
    // A field unknown to the record gets no length limit and no validator; Int16 columns accept
    // -32768..32767.
    if (const db::FieldDef *f = m_record.field(field)) {
        if (f->type == db::FieldType::String && f->size > 0)
            edit->setMaxLength(f->size);
        if (f->type == db::FieldType::Int32 || f->type == db::FieldType::Int16)
            edit->setValidator(new QIntValidator(f->type == db::FieldType::Int16 ? -32768 : INT_MIN,
                                                 f->type == db::FieldType::Int16 ? 32767 : INT_MAX, edit));
    }
    edit->installEventFilter(this);
    // Each keystroke goes into the record at once. If there is no current row or the record
    // refuses the text, the edit shows the record's text again, which undoes the keystroke.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString &text) {
        if (recordAtRow(currentRow()) && done(m_record.setText(field, text)))
            showPending();
        else
            edit->setText(m_record.displayText(field));
    });
    // The edit shows the current value at once.
    edit->setText(m_record.displayText(field));
}

void MasterEditor::onDoubleClick(const QString &field, std::function<void()> action)
{
    m_doubleClicks.insert(field, std::move(action));
}

void MasterEditor::setMarkColumn(const QString &field)
{
    m_markField = field;
}

void MasterEditor::addFocusJump(QWidget *from, int key, QWidget *to)
{
    // A widget may have several jump keys; binding a key again replaces its target.
    m_focusJumps[from].insert(key, to);
    from->installEventFilter(this);
}

void MasterEditor::linkToMaster(MasterEditor &master, const QString &masterField, const QString &detailField)
{
    m_master = &master;
    m_masterField = masterField;
    m_detailField = detailField;
    connect(&master, &MasterEditor::currentChanged, this, &MasterEditor::followMaster);
}

void MasterEditor::followMaster()
{
    if (!m_master)
        return;
    // A pending detail edit is posted before the rows change, or dropped if the post fails.
    if (m_record.isEditing() && !commitEdit())
        m_record.cancel();
    const QVariant masterValue = m_master->record().value(m_masterField);
    {
        QScopedValueRollback guard(m_syncing, true);
        // Without a master value the filter "0" matches no rows. A detail field of TS_ObjID and a
        // master value of 12 give "TS_ObjID" = ? with 12 bound.
        reportUnread(m_model->setFilter(
            masterValue.isNull() ? db::SqlFilter{QStringLiteral("0")}
                                 : db::SqlFilter{quotedField(m_detailField) + QStringLiteral(" = ?"), {masterValue}}));
        m_grid->goToRow(0);
    }
    syncRecord();
}

int MasterEditor::currentRow() const
{
    // -1 when the grid has no current cell.
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

QString MasterEditor::currentField() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? m_model->columns()[index.column()].field : QString();
}

void MasterEditor::goToRow(int row)
{
    // Rows out of range are ignored, including row 0 of an empty grid.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->goToRow(row);
}

void MasterEditor::goToKey(const QVariant &key)
{
    {
        QScopedValueRollback guard(m_syncing, true);
        m_grid->goToKey(key);
    }
    syncRecord();
}

void MasterEditor::rowChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Moves made by the editor itself are synced by the code that made them.
    if (m_syncing)
        return;
    // The target row's key is read before posting, because the post reloads the rows and may
    // reorder them.
    if (m_record.isEditing() && current.row() != previous.row()) {
        const QVariant target = m_model->keyAt(current.row());
        if (!commitEdit()) {
            QScopedValueRollback guard(m_syncing, true);
            // The post was refused, so the grid goes back to the edited row; m_syncing keeps this
            // move from re-entering here.
            m_grid->setCurrentIndex(previous);
            return;
        }
        // After the post the grid finds the target again by its key; an invalid key leaves the
        // grid where commitEdit placed it.
        if (target.isValid())
            goToKey(target);
        return;
    }
    // If the row stayed the same or no edit was pending, the record of the current row is loaded.
    syncRecord();
}

void MasterEditor::reportUnread(const app::Result<> &read)
{
    if (!read)
        m_record.prompt().error(app::texts::tableNotOpened(m_record.table().table, read.errorText()));
}

// A failed step is shown as an error message; the boolean tells the caller whether to go on.
bool MasterEditor::done(const app::Result<> &step)
{
    if (!step)
        m_record.prompt().error(step.errorText());
    return step.ok();
}

// A failure counts as false; a successful false is returned without a message.
bool MasterEditor::done(const app::Result<bool> &step)
{
    if (!step)
        m_record.prompt().error(step.errorText());
    return step.valueOr(false);
}

void MasterEditor::syncRecord()
{
    // While an edit is pending the record does not move, so its unsaved values survive; the fields
    // and listeners are still refreshed.
    if (!m_record.isEditing())
        m_record.moveTo(m_model->keyAt(currentRow()));
    updateFields();
    emit currentChanged();
}

void MasterEditor::updateFields()
{
    // Only changed texts are set, because setText on the edit being typed in would move its
    // cursor.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        if (it.key()->text() != m_record.displayText(it.value()))
            it.key()->setText(m_record.displayText(it.value()));
}

// Puts the record on the given row before a change. With no row it fails; a pending edit stays on
// its own row; otherwise the record moves to the row's key unless it is already there.
bool MasterEditor::recordAtRow(int row)
{
    if (row < 0)
        return false;
    if (m_record.isEditing())
        return true;
    const QVariant key = m_model->keyAt(row);
    return m_record.key() == key || m_record.moveTo(key);
}

bool MasterEditor::editRow(int row, const QString &field, const QVariant &value)
{
    if (!recordAtRow(row) || !done(m_record.setText(field, value.toString())))
        return false;
    showPending();
    return true;
}

void MasterEditor::showPending()
{
    // The pending row of an insert lies past the stored rows, so the model's pending row comes
    // before the current row.
    const int row = m_model->pendingRow() >= 0 ? m_model->pendingRow() : currentRow();
    // The model shows the record's unsaved values in that row.
    m_model->showPending(row, [this](const QString &field) { return m_record.value(field); });
    updateFields();
}

bool MasterEditor::commitEdit()
{
    if (!m_record.isEditing())
        return true;
    // A refused post leaves the edit pending and the grid as it was.
    if (!done(m_record.post()))
        return false;
    // After the post the key finds the record again in the reloaded rows, which a new sort value
    // may have reordered.
    const QVariant key = m_record.key();
    {
        QScopedValueRollback guard(m_syncing, true);
        reportUnread(m_model->refresh());
        m_grid->goToKey(key);
    }
    syncRecord();
    return true;
}

void MasterEditor::cancelEdit()
{
    if (!m_record.isEditing())
        return;
    // This is read before cancel, which ends the insert.
    const bool inserting = m_record.isInserting();
    m_record.cancel();
    {
        QScopedValueRollback guard(m_syncing, true);
        // dropPending removes the unsaved values from view, including an insert's extra row; an
        // insert then returns to the row that was current before it.
        m_model->dropPending();
        if (inserting)
            m_grid->goToKey(m_keyBeforeInsert);
    }
    syncRecord();
}

void MasterEditor::insertRecord()
{
    if (!commitEdit())
        return;
    // A detail row needs its master: none without one, and the master stored first.
    if (m_master && (!m_master->record().hasRecord() || !m_master->commitEdit()))
        return;
    // cancelEdit returns to this key if the insert is given up.
    m_keyBeforeInsert = m_record.key();
    // The defaults come from the m_newValues function if one is set; a master link then overwrites
    // its column with the master's value.
    QVariantMap values = m_newValues ? m_newValues() : QVariantMap();
    if (m_master)
        values.insert(m_detailField, m_master->record().value(m_masterField));
    if (!done(m_record.insert(values)))
        return;
    // The new record appears as an extra row after the last stored one (row 5 in a grid of five
    // rows) and is stored only by commitEdit.
    const int row = m_model->rowCount();
    // The guard lasts to the end, so moving onto the pending row does not make rowChanged post it.
    QScopedValueRollback guard(m_syncing, true);
    m_model->showPending(row, [this](const QString &field) { return m_record.value(field); });
    m_grid->goToRow(row);
    updateFields();
}

void MasterEditor::deleteRecord()
{
    // A record that has not been stored yet is simply dropped.
    if (m_record.isInserting()) {
        cancelEdit();
        return;
    }
    // Nothing happens if there is no current row or m_record.remove fails or gives false.
    if (!recordAtRow(currentRow()) || !done(m_record.remove()))
        return;
    const int row = currentRow();
    {
        QScopedValueRollback guard(m_syncing, true);
        reportUnread(m_model->refresh());
        // The selection keeps its position, or moves to the new last row: deleting row 4 of five
        // rows leaves four and selects row 3.
        m_grid->goToRow(std::min(row, m_model->rowCount() - 1));
    }
    syncRecord();
}

void MasterEditor::refreshRows()
{
    // A refused post cancels the refresh.
    if (!commitEdit())
        return;
    const QVariant key = m_record.key();
    {
        QScopedValueRollback guard(m_syncing, true);
        reportUnread(m_model->refresh());
        m_grid->goToKey(key);
    }
    syncRecord();
}

void MasterEditor::proposeNumber()
{
    // The proposed number shows as a pending change and is not posted here.
    if (recordAtRow(currentRow()) && done(m_record.proposeNumber()))
        showPending();
}

void MasterEditor::invertMark(const QString &field, bool postNow)
{
    if (!recordAtRow(currentRow()) || !done(m_record.invertMark(field)))
        return;
    showPending();
    // postNow stores the toggle at once instead of when the row is left.
    if (postNow)
        commitEdit();
}

void MasterEditor::setMark(const QString &field, bool on)
{
    const db::FieldDef *f = m_record.field(field);
    // Bool columns get true or false; any other type gets 1 or 0.
    setFieldValue(field, f && f->type == db::FieldType::Bool ? QVariant(on) : QVariant(on ? 1 : 0));
}

bool MasterEditor::setFieldValue(const QString &field, const QVariant &value)
{
    if (!recordAtRow(currentRow()) || !done(m_record.setValue(field, value)))
        return false;
    showPending();
    return true;
}

bool MasterEditor::markKey(int key)
{
    // In the mark column, Enter toggles the mark, J sets it and N clears it. Moving down a row
    // then posts the change through rowChanged. Any other key returns false and reaches the grid.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        invertMark(m_markField, false);
        break;
    case Qt::Key_J:
        setMark(m_markField, true);
        break;
    case Qt::Key_N:
        setMark(m_markField, false);
        break;
    default:
        return false;
    }
    // Moving on stores the change; on the last row it is stored in place.
    if (currentRow() + 1 < m_model->rowCount())
        goToRow(currentRow() + 1);
    else
        commitEdit();
    return true;
}

void MasterEditor::searchBoxFocus(QLineEdit &box, bool in)
{
    // Entering the search box sorts the grid by the current cell's column.
    if (in) {
        const QModelIndex index = m_grid->currentIndex();
        if (index.isValid()) {
            QScopedValueRollback guard(m_syncing, true);
            m_grid->sortGridByColumn(index.column());
        }
    }
    QPalette palette = box.palette();
    // The box takes the tooltip background while focused, and the navigator stays disabled until
    // the focus leaves.
    palette.setColor(QPalette::Base, QGuiApplication::palette().color(in ? QPalette::ToolTipBase : QPalette::Base));
    box.setPalette(palette);
    if (m_navigator)
        m_navigator->setEnabled(!in);
}

bool MasterEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Edit fields take Alt+Backspace as their own undo where the key scheme says so; here it cancels the record.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Consuming the override in a bound edit keeps the edit from claiming Alt+Backspace, so
        // the window's cancel shortcut fires.
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::AltModifier
            && m_fields.contains(qobject_cast<QLineEdit *>(watched)))
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier) {
            // Ctrl with a key registered for this widget moves the focus to that key's target.
            const auto jumps = m_focusJumps.constFind(watched);
            if (jumps != m_focusJumps.cend()) {
                if (QWidget *to = jumps->value(key->key())) {
                    to->setFocus();
                    return true;
                }
            }
        }
        // Enter in the search box searches; passed on, it would press the window's default button.
        if (watched == m_searchBox.data() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                m_grid->searchFor(box->text());
            return true;
        }
        const bool plainKey = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Plain keys in the grid's mark column go to markKey; Shift still counts as plain, so
        // Shift+J also sets the mark.
        if (watched == m_grid && plainKey && !m_markField.isEmpty()
            && currentField().compare(m_markField, Qt::CaseInsensitive) == 0)
            return markKey(key->key());
    } else if (watched == m_searchBox.data()
               && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            searchBoxFocus(*box, event->type() == QEvent::FocusIn);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && m_fields.contains(edit)) {
            // A double-click in a bound edit runs the action registered for its field, as a
            // double-click on that column of the grid does.
            if (const auto action = m_doubleClicks.constFind(m_fields.value(edit)); action != m_doubleClicks.cend()) {
                (*action)();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tekvora::masterdata
