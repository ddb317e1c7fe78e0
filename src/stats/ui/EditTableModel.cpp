/*
 * Holds the rows of a statistics table in memory for a QTableView and keeps hand edits apart from
 * the loaded values. Each row is a list of values in m_fields order: the shown columns first, then
 * the extra fields. load reads query column i into field i, so the SELECT must list them in that
 * order. setData checks and converts typed text, and setFieldValue copies the row into m_pending
 * on its first change; fieldValue and data then read that copy for that row. appendPending adds a
 * new row that is already pending, and dropPending discards the copy or removes that row; saving
 * is left to the owner.
 */
#include "stats/ui/EditTableModel.h"

#include "app/AppTexts.h"
#include "app/Durations.h"
#include "stats/StatsFormat.h"

#include <QSqlQuery>

namespace tekvora::stats {

EditTableModel::EditTableModel(QList<StatsColumn> columns, QStringList editable, QStringList extraFields,
                               QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_editable(std::move(editable))
{
    // Fields follow the column order, so field i of a shown column is also model column i; the
    // extra fields come after all columns.
    for (const StatsColumn &c : m_columns)
        m_fields << c.field;
    m_fields << extraFields;
}

bool EditTableModel::load(const QSqlDatabase &db, const BoundSql &sql, QString *error)
{
    beginResetModel();
    m_rows.clear();
    // A reload discards any pending edit, because the old row numbers no longer hold.
    m_pendingRow = -1;
    m_pendingIsNew = false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // If the query fails, no rows are read: the model ends empty and load returns false, with the
    // text put into error.
    const bool ok = execBound(query, sql, error);
    while (ok && query.next()) {
        QVariantList row;
        row.reserve(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row << query.value(i);
        m_rows << row;
    }
    endResetModel();
    return ok;
}

void EditTableModel::close()
{
    beginResetModel();
    m_rows.clear();
    m_pendingRow = -1;
    endResetModel();
}

void EditTableModel::setHourMinuteFormat(bool on)
{
    m_hourMinuteFormat = on;
    // Stored values stay the same; the whole table is only redrawn so that duration cells pick up
    // the new text form.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int EditTableModel::fieldIndex(const QString &field) const
{
    return int(m_fields.indexOf(field));
}

QVariant EditTableModel::fieldValue(int row, const QString &field) const
{
    const int i = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || i < 0)
        return {};
    return row == m_pendingRow ? m_pending.at(i) : m_rows.at(row).at(i);
}

void EditTableModel::setFieldValue(int row, const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || i < 0)
        return;
    // The first edit of a row starts its pending copy. Editing another row while one is pending
    // replaces the copy with a fresh one of the new row, and the earlier changes are lost.
    if (m_pendingRow != row) {
        m_pendingRow = row;
        m_pendingIsNew = false;
        m_pending = m_rows.at(row);
    }
    m_pending[i] = value;
    // Extra fields have no column of their own, so their change is signalled on column 0 to make
    // views redraw the row.
    const int column = i < m_columns.size() ? i : 0;
    emit dataChanged(index(row, column), index(row, column));
}

int EditTableModel::rowOfId(qint64 id) const
{
    // Matches against the loaded values, not the pending copy, and returns -1 when no row has that
    // id.
    const int i = fieldIndex(QStringLiteral("SC_ID"));
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).at(i).toLongLong() == id)
            return row;
    }
    return -1;
}

int EditTableModel::appendPending(const QVariantMap &values)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    // Fields not named in values stay null, and keys that name no field are ignored. Any earlier
    // pending edit is replaced by this new row.
    QVariantList empty(m_fields.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (fieldIndex(it.key()) >= 0)
            empty[fieldIndex(it.key())] = it.value();
    }
    m_rows << empty;
    endInsertRows();
    m_pendingRow = row;
    m_pendingIsNew = true;
    m_pending = empty;
    return row;
}

void EditTableModel::dropPending()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    m_pendingRow = -1;
    // A pending new row is removed. For an existing row only a redraw is needed, since m_rows
    // still holds its loaded values.
    if (m_pendingIsNew) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    } else {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    m_pendingIsNew = false;
}

int EditTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EditTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const StatsColumn &column = m_columns.at(index.column());
    const QVariant value = fieldValue(index.row(), column.field);
    switch (role) {
    case Qt::DisplayRole:
        return columnText(column.kind, value, m_hourMinuteFormat);
    case Qt::EditRole:
        // The editor gets the number without the " Std" suffix of the display text, so the suffix
        // is not typed back.
        return column.kind == ColumnKind::Duration
                   ? columnText(column.kind, value, m_hourMinuteFormat).remove(QStringLiteral(" Std")).trimmed()
                   : value;
    case Qt::TextAlignmentRole:
        if (column.kind == ColumnKind::Integer || column.kind == ColumnKind::Duration)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool EditTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edit-role input into columns listed as editable is taken.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const StatsColumn &column = m_columns.at(index.column());
    QVariant stored;
    switch (column.kind) {
    case ColumnKind::Integer: {
        bool ok = false;
        // Integer cells take a trimmed whole number of at least 0. "-3" or "4.5" is rejected with
        // a message through inputRejected.
        const int number = value.toString().trimmed().toInt(&ok);
        if (!ok || number < 0) {
            emit inputRejected(app::texts::enterWholeNumber);
            return false;
        }
        stored = number;
        break;
    }
    case ColumnKind::Duration: {
        double hours = 0.0;
        if (!app::parseHoursInput(value.toString(), &hours) || hours < 0.0) {
            emit inputRejected(app::texts::enterDuration);
            return false;
        }
        // A cell left as shown must not write its rounded text back over the stored value.
        if (columnText(column.kind, hours, m_hourMinuteFormat)
            == columnText(column.kind, fieldValue(index.row(), column.field), m_hourMinuteFormat))
            return true;
        stored = hours;
        break;
    }
    default:
        // Every other kind is stored as the text as typed.
        stored = value.toString();
        break;
    }
    // An unchanged value starts no pending edit, so tabbing through cells leaves the row
    // unpending.
    if (stored == fieldValue(index.row(), column.field))
        return true;
    setFieldValue(index.row(), column.field, stored);
    return true;
}

Qt::ItemFlags EditTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editability is decided by the column's field name, not by its position.
    if (index.isValid() && m_editable.contains(m_columns.at(index.column()).field))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EditTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers show the column captions; everything else falls back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tekvora::stats
