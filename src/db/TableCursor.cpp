/*
 * Works on a single record of a table, identified by its rowid. Every cursor registers itself in a
 * static list, which openCursors searches by connection name. The state runs from Inactive through
 * Browse into Edit or Insert. readFirst chooses the row, and readCurrent loads it into m_record,
 * converting each value to its field's type. setValue changes the buffer and records the field
 * name in m_modified. post writes only those fields and then reads the row back. cancel and remove
 * fall back to the stored record or to the first record the filter leaves.
 */
#include "db/TableCursor.h"

#include "db/DbTexts.h"
#include "db/QueryError.h"
#include "db/SqlQuote.h"
#include "db/SqlTranslator.h"
#include "db/StorageValue.h"
#include "db/ValueText.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace tekvora::db {

namespace {

// Built on first use. It holds raw pointers: the constructor adds each cursor and the destructor
// removes it.
QList<TableCursor *> &registry()
{
    static QList<TableCursor *> cursors;
    return cursors;
}

app::Error queryError(const QSqlQuery &query)
{
    return app::failure(queryErrorText(query));
}

} // namespace

TableCursor::TableCursor(const QString &tableName, QSqlDatabase db, QObject *parent)
    : QObject(parent),
      m_tableName(canonicalTableName(tableName)),
      m_db(std::move(db)),
      m_def(tableDef(m_tableName).value_or(TableDef{m_tableName, {}, {}}))
{
    registry().append(this);
}

TableCursor::~TableCursor()
{
    registry().removeOne(this);
}

QList<TableCursor *> TableCursor::openCursors(const QSqlDatabase &db)
{
    QList<TableCursor *> open;
    for (TableCursor *cursor : registry())
        if (cursor->isOpen() && cursor->m_db.connectionName() == db.connectionName())
            open.append(cursor);
    return open;
}

QList<IndexDef> TableCursor::indexes() const
{
    // The store's own description comes first; the schema's indexes are used only when the store
    // describes nothing.
    if (const auto stored = describeTable(m_tableName, m_db))
        return stored->indexes;
    return m_def.indexes;
}

app::Result<void> TableCursor::setFilter(const QString &filter)
{
    m_filter = filter.trimmed();
    // Translated once here, so every readFirst reuses the translated text.
    m_translatedFilter = m_filter.isEmpty() ? QString() : translateSql(m_filter);
    if (isOpen())
        return refresh();
    return {};
}

app::Result<void> TableCursor::open()
{
    if (isOpen())
        return {};
    const auto stored = describeTable(m_tableName, m_db);
    if (!stored)
        return app::failure(texts::tableNotFound.arg(m_tableName));
    // The fields now follow the store's columns in their order; readCurrent depends on this
    // because it maps SELECT * results to fields by position.
    m_def = *stored;
    m_state = State::Browse;
    // Passing -1 prefers no row, so the first record in key order becomes current.
    const app::Result<void> read = readFirst(-1);
    if (!read)
        m_state = State::Inactive;
    return read;
}

void TableCursor::close()
{
    m_state = State::Inactive;
    clearCurrent();
}

app::Result<void> TableCursor::refresh()
{
    if (!isOpen())
        return open();
    // A pending edit or insert is dropped before reading again.
    if (m_state != State::Browse)
        cancel();
    // The current rowid is preferred, so the same record stays current while the filter still
    // leaves it.
    return readFirst(m_rowId);
}

app::Result<void> TableCursor::readFirst(qint64 preferredRowId)
{
    // The current record while the filter leaves it, else the first in key order.
    QStringList order{QStringLiteral("rowid = ? DESC")};
    if (const IndexDef *key = m_def.primaryKey())
        for (const QString &field : key->fields)
            order << quoteIdentifier(field);
    order << QStringLiteral("rowid");
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString where =
        m_translatedFilter.isEmpty() ? QString() : QStringLiteral(" WHERE (") + m_translatedFilter + u')';
    if (!query.prepare(QStringLiteral("SELECT rowid FROM %1").arg(quoteIdentifier(m_tableName)) + where
                       + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 1")))
        return queryError(query);
    query.addBindValue(preferredRowId);
    if (!query.exec())
        return queryError(query);
    // Cleared only once the statement has run, so a failing query keeps the previous record. When
    // no row matches, the cursor stays open with no record (m_rowId -1).
    clearCurrent();
    if (!query.next())
        return {};
    m_rowId = query.value(0).toLongLong();
    return readCurrent();
}

void TableCursor::clearCurrent()
{
    m_rowId = -1;
    m_record = QSqlRecord();
    // The empty record still carries every field name, so setValue finds the fields during an
    // insert.
    for (const FieldDef &f : m_def.fields)
        m_record.append(QSqlField(f.name));
    m_modified.clear();
}

app::Result<void> TableCursor::readCurrent()
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_tableName)));
    query.addBindValue(m_rowId);
    if (!query.exec()) {
        clearCurrent();
        return queryError(query);
    }
    if (!query.next()) {
        clearCurrent();
        return {};
    }
    m_record = QSqlRecord();
    for (int i = 0; i < m_def.fields.size(); ++i) {
        QSqlField f(m_def.fields[i].name);
        // Values are converted from storage by the declared field type, matched by position to the
        // store's columns.
        f.setValue(fromStorage(query.value(i), m_def.fields[i].type));
        m_record.append(f);
    }
    m_modified.clear();
    return {};
}

QVariant TableCursor::value(const QString &fieldName) const
{
    return m_record.value(fieldName);
}

QString TableCursor::displayText(const QString &fieldName) const
{
    const FieldDef *f = m_def.field(fieldName);
    // An unknown field reads as empty text.
    return f ? valueText(value(fieldName), f->type) : QString();
}

app::Result<void> TableCursor::setValue(const QString &fieldName, const QVariant &value)
{
    const FieldDef *f = m_def.field(fieldName);
    // Callers must call ensureEditing or append first; values cannot be set in Browse state.
    if (!f || (m_state != State::Edit && m_state != State::Insert))
        return app::failure(texts::fieldNotChangeable.arg(fieldName));
    m_record.setValue(f->name, value);
    // The field is recorded under the definition's spelling, which is the one post looks up.
    m_modified.insert(f->name);
    return {};
}

app::Result<void> TableCursor::append()
{
    if (!isOpen())
        return app::failure(texts::tableNotOpen.arg(m_tableName));
    // A pending edit is posted first; if posting fails, append stops and the edit stays.
    if (m_state == State::Edit || m_state == State::Insert)
        if (const app::Result<void> posted = post(); !posted)
            return posted;
    const qint64 current = m_rowId;
    clearCurrent();
    m_rowId = current; // back to it on cancel
    m_state = State::Insert;
    return {};
}

app::Result<void> TableCursor::ensureEditing()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return {};
    // Editing needs an open cursor with a current record.
    if (m_state != State::Browse || m_rowId < 0)
        return app::failure(texts::noRecordToEdit);
    m_state = State::Edit;
    m_modified.clear();
    return {};
}

app::Result<void> TableCursor::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return {};
    QStringList names;
    QVariantList binds;
    // Only changed fields are written, in definition order. On insert, untouched fields get their
    // column defaults; on update, they keep their stored values.
    for (const FieldDef &f : m_def.fields) {
        if (!m_modified.contains(f.name))
            continue;
        names.append(quoteIdentifier(f.name));
        binds.append(toStorage(m_record.value(f.name), f.type));
    }
    QSqlQuery query(m_db);
    const QString table = quoteIdentifier(m_tableName);
    if (m_state == State::Insert) {
        // An insert with no field set still creates a row, using the column defaults.
        if (names.isEmpty())
            query.prepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        else
            query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')));
    } else {
        // An edit with no changes returns to Browse without a statement or a reread.
        if (names.isEmpty()) {
            m_state = State::Browse;
            return {};
        }
        // With names a and b, the join gives "a = ?, b" and the template adds the final " = ?", so
        // the statement is "SET a = ?, b = ? WHERE rowid = ?". The rowid is bound last for the
        // WHERE.
        query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, names.join(" = ?, ")));
        binds.append(m_rowId);
    }
    for (const QVariant &bind : binds)
        query.addBindValue(bind);
    // On failure, the state and the edit buffer are kept so the user can correct and post again.
    if (!query.exec())
        return queryError(query);
    if (m_state == State::Insert)
        m_rowId = query.lastInsertId().toLongLong();
    m_state = State::Browse;
    // Reading the row back shows what the store actually holds, including defaults and
    // conversions.
    return readCurrent();
}

void TableCursor::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    // After an insert, m_rowId still holds the record that was current before it, so cancel
    // returns to that record; -1 leaves none.
    if (m_rowId >= 0)
        static_cast<void>(readCurrent()); // a record that cannot be read again shows as none
    else
        clearCurrent();
}

app::Result<void> TableCursor::remove()
{
    // A new record not yet stored is simply discarded.
    if (m_state == State::Insert) {
        cancel();
        return {};
    }
    if (m_state == State::Inactive || m_rowId < 0)
        return app::failure(texts::noRecordToDelete);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_tableName)));
    query.addBindValue(m_rowId);
    if (!query.exec())
        return queryError(query);
    m_state = State::Browse;
    // After the delete, the first record the filter leaves becomes current.
    return readFirst(-1);
}

} // namespace tekvora::db
