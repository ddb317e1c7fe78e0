#pragma once

#include "app/Result.h"
#include "db/Schema.h"

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>

namespace tekvora::db {

/// The one record of a table that an editor works on: the first record, in key order, that a filter in
/// the program's dialect leaves ("O_ID=7"), edited field by field and posted, or a new record appended.
/// Every step is a short parameterised statement. Values read and written are the field types' own
/// (QDate, QDateTime, bool, ...). Grids show the rows; this holds the record being looked at or edited.
class TableCursor : public QObject
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    /// The table by any spelling ("Personal.DB").
    TableCursor(const QString &tableName, QSqlDatabase db, QObject *parent = nullptr);
    ~TableCursor() override;

    QString tableName() const { return m_tableName; }
    QSqlDatabase database() const { return m_db; }
    /// The table's indexes, the primary key first, in the store's order.
    QList<IndexDef> indexes() const;

    /// A filter in the program's dialect; empty for none. Applies at once when open.
    app::Result<void> setFilter(const QString &filter);
    QString filter() const { return m_filter; }

    app::Result<void> open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    /// Reads the record again: the current one while the filter still leaves it, else the first.
    app::Result<void> refresh();

    /// The table's fields as the store holds them.
    const TableDef &definition() const { return m_def; }
    const FieldDef *field(const QString &name) const { return m_def.field(name); }

    bool hasRecord() const { return m_rowId >= 0 || m_state == State::Insert; }
    /// The current value (the edit buffer while editing); null for an unknown field.
    QVariant value(const QString &fieldName) const;
    /// The value as people read it (booleans "Ja"/"Nein", dates "dd.mm.yyyy").
    QString displayText(const QString &fieldName) const;
    /// Sets a field of the edit buffer; refused when not editing or for an unknown field.
    app::Result<void> setValue(const QString &fieldName, const QVariant &value);

    /// A new, empty record in the edit buffer; an edit in progress is posted first.
    app::Result<void> append();
    /// Switches to editing unless already editing or inserting.
    app::Result<void> ensureEditing();
    /// Stores the edit; on failure the record stays in edit state with its values.
    app::Result<void> post();
    void cancel();
    /// Deletes the current record (or drops the new one); the filter's first record follows.
    app::Result<void> remove();

    /// The cursors open on that store (for closing and reopening around a restore).
    static QList<TableCursor *> openCursors(const QSqlDatabase &db);

private:
    app::Result<void> readFirst(qint64 preferredRowId);
    app::Result<void> readCurrent();
    void clearCurrent();

    QString m_tableName;
    QSqlDatabase m_db;
    TableDef m_def;
    QString m_filter;
    QString m_translatedFilter;
    State m_state = State::Inactive;
    qint64 m_rowId = -1;
    QSqlRecord m_record;
    QSet<QString> m_modified;
};

} // namespace tekvora::db
