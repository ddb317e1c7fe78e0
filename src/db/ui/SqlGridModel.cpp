#include "db/ui/SqlGridModel.h"

#include "app/Durations.h"
#include "db/DbTexts.h"
#include "db/GridText.h"
#include "db/StorageValue.h"
#include "db/ValueInput.h"
#include "db/ValueText.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace tekvora::db {

namespace {

// Row r lives in page r / 200 at position r % 200; for example, row 450 is position 50 of page 2.
constexpr int kPageSize = 200;
// When 16 pages are cached, fetching another one clears the whole cache first, so no more than 16
// pages are held.
constexpr int kMaxCachedPages = 16;

// The first matching word wins, so the order of the checks matters: "DATETIME" gives DateTime,
// "BOOLEAN" gives Logical, "VARCHAR(40)" gives Text and "BIGINT" gives Number. The types arrive
// upper-cased from readFieldTypes. An empty or unknown type counts as Text.
SearchFieldKind kindOfDeclaredType(const QString &type)
{
    if (type.contains(QLatin1String("BOOL")))
        return SearchFieldKind::Logical;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return SearchFieldKind::DateTime;
    for (const char *word : {"CHAR", "TEXT", "CLOB", "MEMO", "STRING"})
        if (type.contains(QLatin1String(word)))
            return SearchFieldKind::Text;
    for (const char *word : {"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC", "MONEY", "CURRENCY"})
        if (type.contains(QLatin1String(word)))
            return SearchFieldKind::Number;
    return SearchFieldKind::Text;
}

/// Values as the store gives them back: a null of any type is the same as none.
bool sameStored(const QVariant &a, const QVariant &b)
{
    // A null equals any other null whatever its type; a non-null value is compared only with
    // QVariant's ==.
    return a.isNull() ? b.isNull() : a == b;
}

} // namespace

// The rows are sorted by the key until setSortField is called. No rows show until open().
SqlGridModel::SqlGridModel(QSqlDatabase db, QString table, QString keyField, GridColumns columns, SqlFilter filter,
                           QObject *parent)
    : QAbstractTableModel(parent),
      m_db(std::move(db)),
      m_table(std::move(table)),
      m_keyField(std::move(keyField)),
      m_columns(std::move(columns)),
      m_filter(std::move(filter)),
      m_sortField(m_keyField)
{
}

app::Result<> SqlGridModel::setFilter(SqlFilter filter)
{
    m_filter = std::move(filter);
    // The rows are counted again under the new filter, and a failure leaves the model empty.
    return open();
}

app::Result<> SqlGridModel::open()
{
    // The reset brackets every change, so attached views never see a row count that mixes the old
    // state with the new one.
    beginResetModel();
    forgetRows();
    app::Result<> opened = readFieldTypes();
    if (opened) {
        // A sort field kept from before survives a reopen only if the table still has it.
        if (!m_fieldTypes.contains(m_sortField.toLower()))
            m_sortField = m_keyField;
        // An empty condition counts just the rows that pass the filter.
        if (const app::Result<int> rows = countRows(QString(), {}); rows)
            m_rowCount = rows.value();
        else
            opened = rows.error();
    }
    // After a failure the row count stays 0 from forgetRows, and every column reads as not
    // searchable.
    if (!opened)
        m_fieldTypes.clear();
    endResetModel();
    return opened;
}

app::Result<> SqlGridModel::readFieldTypes()
{
    m_fieldTypes.clear();
    QSqlQuery info(m_db);
    // The table name goes in as a bound value, so it needs no quoting. An unknown table gives no
    // rows, which the isEmpty check below turns into a failure.
    info.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    info.addBindValue(m_table);
    if (!info.exec())
        return app::failure(info.lastError().text());
    while (info.next())
        m_fieldTypes.insert(info.value(0).toString().toLower(), info.value(1).toString().toUpper());
    if (m_fieldTypes.isEmpty())
        return app::failure(texts::tableNotFound.arg(m_table));
    if (!m_fieldTypes.contains(m_keyField.toLower())
        && m_keyField.compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0)
        return app::failure(texts::fieldNotFound.arg(m_keyField));
    return {};
}

void SqlGridModel::close()
{
    beginResetModel();
    forgetRows();
    endResetModel();
}

void SqlGridModel::rereadValues()
{
    // A failed read shows no rows.
    if (hasNewRow()) {
        (void)open();
        return;
    }
    // The pending copy ends and the pages are emptied. The dataChanged below makes the view fetch
    // every row again while it keeps its current index.
    m_pendingRow = -1;
    m_pending = {};
    m_held.clear();
    resetPages();
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

void SqlGridModel::setSortField(const QString &field)
{
    // The field is stored with the case it was given; all comparisons ignore case.
    m_sortField = m_fieldTypes.contains(field.toLower()) ? field : m_keyField;
    resetPages();
    // Same rows in a new order: no reset, so the view keeps its column widths.
    if (m_rowCount > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
    // The title background marks the sort column, so the headers are repainted.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SqlGridModel::sortColumn() const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(m_sortField, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int SqlGridModel::columnOf(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int SqlGridModel::slotOf(const QString &field) const
{
    // A row holds the key, the columns' values and the extra fields, in this order.
    const int column = columnOf(field);
    if (column >= 0)
        return column + 1;
    for (int e = 0; e < m_extraFields.size(); ++e)
        if (m_extraFields[e].compare(field, Qt::CaseInsensitive) == 0)
            return int(m_columns.size()) + 1 + e;
    return field.compare(m_keyField, Qt::CaseInsensitive) == 0 ? 0 : -1;
}

QVariant SqlGridModel::fieldValue(int row, const QString &field) const
{
    // The row being edited answers from its pending values, converted the way stored values are
    // held.
    if (row == m_pendingRow && m_pending)
        return toStorage(m_pending(field));
    return storedValue(row, slotOf(field));
}

void SqlGridModel::setHourMinuteFormat(bool on)
{
    // Only the displayed text changes, so only DisplayRole is announced.
    m_hourMinuteFormat = on;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

FieldDef SqlGridModel::fieldDef(const QString &field) const
{
    FieldDef def;
    def.name = field;
    def.type = typeForDeclared(m_fieldTypes.value(field.toLower()), &def.size);
    return def;
}

SearchFieldKind SqlGridModel::searchKind(int column) const
{
    // Lookup columns show values from another table, while searching runs on this table's field,
    // so they are not searchable.
    if (column < 0 || column >= m_columns.size() || !m_columns[column].lookup.isEmpty())
        return SearchFieldKind::NotSearchable;
    const auto type = m_fieldTypes.constFind(m_columns[column].field.toLower());
    return type == m_fieldTypes.cend() ? SearchFieldKind::NotSearchable : kindOfDeclaredType(*type);
}

QVariant SqlGridModel::keyAt(int row) const
{
    return storedValue(row, 0);
}

int SqlGridModel::rowOfKey(const QVariant &key) const
{
    // The row number is the count of rows that come before the record in the order page() uses:
    // NULL sort values first, then the sort value, then the key.
    if (m_rowCount == 0 || !key.isValid() || key.isNull())
        return -1;
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 %3")
            .arg(quoted(m_sortField), quoted(m_table), whereClause(quoted(m_keyField) + QStringLiteral(" = ?"))));
    // The filter values are bound first because whereClause places the filter before the extra
    // condition.
    QVariantList values = filterValues();
    values << key;
    for (const QVariant &v : values)
        query.addBindValue(v);
    // A key that is missing or filtered out has no row.
    if (!query.exec() || !query.next())
        return -1;
    const QVariant sortValue = query.value(0);

    const QString keyBelow = orderTerm(m_keyField) + QStringLiteral(" < ?");
    if (m_sortField.compare(m_keyField, Qt::CaseInsensitive) == 0)
        return countRows(keyBelow, {key}).valueOr(-1);
    const QString sort = orderTerm(m_sortField);
    // Only rows that are also NULL and have a smaller key come before a record with a NULL sort
    // value.
    if (sortValue.isNull()) // NULL sorts first
        return countRows(QStringLiteral("%1 IS NULL AND %2").arg(quoted(m_sortField), keyBelow), {key}).valueOr(-1);
    // For example, a record named "Meier" with key 7 comes after every NULL name, every name below
    // "Meier" (case ignored for text) and every "Meier" with a key below 7.
    return countRows(QStringLiteral("%1 IS NULL OR %2 < ? OR (%2 = ? AND %3)").arg(quoted(m_sortField), sort, keyBelow),
                     {sortValue, sortValue, key})
        .valueOr(-1);
}

int SqlGridModel::rowOfNearest(const QString &searchText) const
{
    if (m_rowCount == 0)
        return -1;
    // An empty search positions on the first row.
    if (searchText.isEmpty())
        return 0;
    QVariant value;
    // The text is converted to the sort field's kind so that SQLite compares like with like; a
    // text that cannot be converted falls back to row 0.
    switch (kindOfDeclaredType(m_fieldTypes.value(m_sortField.toLower()))) {
    case SearchFieldKind::Text:
        value = searchText;
        break;
    case SearchFieldKind::Number: {
        bool ok = false;
        const double number = searchText.toDouble(&ok);
        if (!ok)
            return 0;
        value = number;
        break;
    }
    case SearchFieldKind::Logical:
        // Text beginning with 'J' in either case searches for 1, and any other text searches for
        // 0.
        value = searchText.startsWith(QLatin1Char('J'), Qt::CaseInsensitive) ? 1 : 0;
        break;
    case SearchFieldKind::DateTime:
    case SearchFieldKind::NotSearchable:
        return 0;
    }
    // Counting the rows below the value gives the first row not below it. If every one of 50 rows
    // is below, the count of 50 is clamped to row 49. A failed count of -1 is clamped to 0.
    const int below =
        countRows(QStringLiteral("%1 IS NULL OR %2 < ?").arg(quoted(m_sortField), orderTerm(m_sortField)), {value})
            .valueOr(-1);
    return std::clamp(below, 0, m_rowCount - 1);
}

void SqlGridModel::showPending(int row, PendingValues values)
{
    // A row equal to the row count means a new last row.
    if (row < 0 || row > m_rowCount)
        return;
    // Another row's pending view ends first, which also removes a new row it may have added.
    if (m_pendingRow >= 0 && m_pendingRow != row)
        dropPending();
    // The insert signals make the view add a row, and m_newRows = 1 makes rowCount include it.
    if (row == m_rowCount && m_pendingRow != row) {
        beginInsertRows({}, row, row);
        m_pendingRow = row;
        m_pending = std::move(values);
        m_newRows = 1;
        endInsertRows();
        return;
    }
    // For a stored row, or the new row being shown again, the values are replaced and the row is
    // repainted.
    m_pendingRow = row;
    m_pending = std::move(values);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void SqlGridModel::dropPending()
{
    if (m_pendingRow < 0)
        return;
    // Nothing is pending any more while the view reacts to the change (it may move its current row).
    const int row = m_pendingRow;
    const bool newRow = hasNewRow();
    m_pendingRow = -1;
    m_pending = {};
    m_held.clear();
    if (newRow) {
        beginRemoveRows({}, row, row);
        m_newRows = 0;
        endRemoveRows();
        return;
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void SqlGridModel::setFieldValue(int row, const QString &field, const QVariant &value)
{
    // rowCount includes a shown new row, so that row can be set too. A field without a slot is
    // ignored.
    if (row < 0 || row >= rowCount() || slotOf(field) < 0)
        return;
    // A pending copy starts from the stored row's key, non-lookup columns and extra fields. Lookup
    // columns are left out because they are not fields of this table. For the new row from
    // appendPending m_pendingRow already equals row, so its held values are kept.
    if (m_pendingRow != row) {
        dropPending();
        m_held.clear();
        m_held.insert(m_keyField.toLower(), storedValue(row, 0));
        for (const GridColumn &column : std::as_const(m_columns))
            if (column.lookup.isEmpty())
                m_held.insert(column.field.toLower(), storedValue(row, slotOf(column.field)));
        for (const QString &extra : std::as_const(m_extraFields))
            m_held.insert(extra.toLower(), storedValue(row, slotOf(extra)));
        m_pendingRow = row;
        m_pending = [this](const QString &name) { return m_held.value(name.toLower()); };
    }
    // The value is held in stored form, so pendingChanges compares like with like.
    m_held.insert(field.toLower(), toStorage(value));
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // edited is emitted after the repaint, so a window that saves right away reads the new value.
    emit edited(row);
}

int SqlGridModel::appendPending(const QVariantMap &values)
{
    // Only fields that have a slot are held. The returned m_rowCount is the new row's index,
    // because the stored count does not change.
    dropPending();
    m_held.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (slotOf(it.key()) >= 0)
            m_held.insert(it.key().toLower(), toStorage(it.value()));
    showPending(m_rowCount, [this](const QString &name) { return m_held.value(name.toLower()); });
    return m_rowCount;
}

QVariantMap SqlGridModel::pendingChanges() const
{
    QVariantMap changes;
    if (m_pendingRow < 0 || !m_pending)
        return changes;
    // The key is listed first, so a key set on a new row is reported too. Lookup columns are
    // skipped because they cannot be written.
    QStringList fields{m_keyField};
    for (const GridColumn &column : m_columns)
        if (column.lookup.isEmpty())
            fields << column.field;
    fields << m_extraFields;
    for (const QString &field : std::as_const(fields)) {
        const QVariant value = fieldValue(m_pendingRow, field);
        // A new row reports every field that is not null; a stored row reports the fields that
        // differ from storage under sameStored.
        if (hasNewRow() ? !value.isNull() : !sameStored(value, storedValue(m_pendingRow, slotOf(field))))
            changes.insert(field, value);
    }
    return changes;
}

int SqlGridModel::rowCount(const QModelIndex &parent) const
{
    // The stored rows plus the shown new row, if any.
    return parent.isValid() ? 0 : m_rowCount + m_newRows;
}

int SqlGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SqlGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GridColumn &column = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment aligned = alignment(index.column());
        // An invalid value for left alignment lets the view use its default.
        return aligned == Qt::AlignLeft ? QVariant() : QVariant(int(aligned));
    }
    // The size is the one typeForDeclared reads from the declared type, given only for String
    // fields; 0 means no limit.
    if (role == kGridMaxLengthRole) {
        int size = 0;
        const FieldType type = typeForDeclared(m_fieldTypes.value(column.field.toLower()), &size);
        return type == FieldType::String ? size : 0;
    }
    if (role == Qt::BackgroundRole)
        return m_background ? m_background(*this, index.row(), index.column()) : QVariant();
    // The editor opens on the shown hours with "Std" removed, so it holds just the number.
    if (role == Qt::EditRole && column.display == GridDisplay::Hours)
        return displayValue(index.column(), rowValue(index.row(), index.column()))
            .toString()
            .remove(QStringLiteral("Std"))
            .trimmed();
    if (role == Qt::EditRole) {
        const QVariant value = rowValue(index.row(), index.column());
        const FieldType type = typeForDeclared(m_fieldTypes.value(column.field.toLower()));
        // A null opens the editor empty.
        return value.isNull() ? QString() : valueText(fromStorage(value, type), type);
    }
    if (role != Qt::DisplayRole)
        return {};
    return displayValue(index.column(), rowValue(index.row(), index.column()));
}

Qt::Alignment SqlGridModel::alignment(int column) const
{
    const GridColumn &col = m_columns[column];
    if (col.display == GridDisplay::YesNo || col.display == GridDisplay::YesNoNullYes)
        return Qt::AlignCenter;
    // Integer columns, and number fields without their own valueText, align right.
    if (col.display == GridDisplay::Integer || (!col.valueText && searchKind(column) == SearchFieldKind::Number))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft;
}

QVariant SqlGridModel::rowValue(int row, int column) const
{
    const GridColumn &col = m_columns[column];
    // On the pending row, a lookup column runs its query again for each request of that cell.
    if (row == m_pendingRow && m_pending)
        return col.lookup.isEmpty() ? toStorage(m_pending(col.field)) : pendingLookup(col);
    return storedValue(row, column + 1);
}

QVariant SqlGridModel::storedValue(int row, int slot) const
{
    // The new row and unknown slots have no stored value.
    if (row < 0 || row >= m_rowCount || slot < 0)
        return {};
    const QVector<Row> *rows = page(row / kPageSize);
    // A page can be shorter than 200 rows if its query failed or rows vanished after counting;
    // those rows read as invalid.
    if (!rows || row % kPageSize >= rows->size())
        return {};
    return rows->at(row % kPageSize).value(slot);
}

QVariant SqlGridModel::pendingLookup(const GridColumn &column) const
{
    // The edited row's source value may have changed: look it up again for this one row.
    const GridLookup &l = column.lookup;
    QSqlQuery query(m_db);
    // The lookup source value comes from the pending copy, so it follows an edit of the source
    // field.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                      .arg(quoted(column.field), quoted(l.table), quoted(l.matchField)));
    query.addBindValue(toStorage(m_pending(l.sourceField)));
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

QVariant SqlGridModel::displayValue(int column, const QVariant &value) const
{
    const GridColumn &col = m_columns[column];
    // A column's own valueText takes precedence over every display rule.
    if (col.valueText)
        return col.valueText(value);
    switch (col.display) {
    case GridDisplay::YesNo:
        return value.toLongLong() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case GridDisplay::YesNoNullYes:
        return value.isNull() || value.toLongLong() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case GridDisplay::TwoDecimals:
        // Two decimals with a comma; for example, 3.456 shows as "3,46".
        return value.isNull() ? value : QString::number(value.toDouble(), 'f', 2).replace(u'.', u',');
    case GridDisplay::Integer:
    case GridDisplay::Date:
    case GridDisplay::DateTime:
    case GridDisplay::Hours:
        return gridText(col.display, value, m_hourMinuteFormat);
    case GridDisplay::Plain:
        break;
    }
    // Lookup values are shown as read from the other table.
    if (value.isNull() || !col.lookup.isEmpty())
        return value;
    const FieldType type = typeForDeclared(m_fieldTypes.value(col.field.toLower()));
    switch (type) {
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Bool:
        return valueText(fromStorage(value, type), type);
    default:
        return value;
    }
}

Qt::ItemFlags SqlGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Cells are editable only once an edit mode is chosen, on editable columns that are not
    // lookups.
    if (index.isValid() && (m_editHandler || m_editInPlace) && m_columns[index.column()].editable
        && m_columns[index.column()].lookup.isEmpty())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SqlGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The handler receives the raw entry and does its own conversion.
    if (m_editHandler)
        return m_editHandler(index.row(), m_columns[index.column()].field, value);
    return takeInput(index.row(), m_columns[index.column()], value);
}

bool SqlGridModel::takeInput(int row, const GridColumn &column, const QVariant &input)
{
    QVariant value = input;
    // Hours are parsed from their own input form. Other text is typed by the field's definition,
    // or as a count for Integer columns. Non-text values pass through unchanged.
    if (column.display == GridDisplay::Hours) {
        const app::Result<double> hours = app::hoursFromInput(input.toString());
        if (!hours) {
            emit inputRejected(hours.errorText());
            return false;
        }
        value = hours.value();
    } else if (input.typeId() == QMetaType::QString) {
        const app::Result<QVariant> typed = column.display == GridDisplay::Integer
                                                ? countFromInput(input.toString())
                                                : valueFromInput(input.toString(), fieldDef(column.field));
        if (!typed) {
            emit inputRejected(typed.errorText());
            return false;
        }
        value = typed.value();
    }
    // An entry that shows as the cell already does must not write its rounded text over the stored value.
    const int c = columnOf(column.field);
    const QVariant stored = toStorage(value);
    const QVariant current = fieldValue(row, column.field);
    if (sameStored(stored, current) || displayValue(c, stored) == displayValue(c, current))
        return true;
    setFieldValue(row, column.field, stored);
    return true;
}

QVariant SqlGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole && m_titlesAlignedAsValues)
        return int(alignment(section) == (Qt::AlignRight | Qt::AlignVCenter) ? alignment(section)
                                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::FontRole && m_boldTitles) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::BackgroundRole)
        return section == sortColumn() ? QBrush(QColor(210, 205, 224))
                                       : QGuiApplication::palette().brush(QPalette::Button);
    return {};
}

QString SqlGridModel::quoted(const QString &field) const
{
    QString name = field;
    // Embedded double quotes are doubled, so a name containing one stays a single identifier.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString SqlGridModel::orderTerm(const QString &field) const
{
    // Text indexes ignore case, so the order and the comparisons of a search do too.
    return isTextField(field) ? quoted(field) + QStringLiteral(" COLLATE NOCASE") : quoted(field);
}

bool SqlGridModel::isTextField(const QString &field) const
{
    return kindOfDeclaredType(m_fieldTypes.value(field.toLower())) == SearchFieldKind::Text;
}

QString SqlGridModel::whereClause(const QString &extra) const
{
    QStringList parts;
    // The filter is wrapped in brackets, so an OR inside it cannot bind with the extra condition.
    // The parts come in the same order as the values are bound.
    if (!m_filter.isEmpty())
        parts << QLatin1Char('(') + m_filter.where + QLatin1Char(')');
    if (!extra.isEmpty())
        parts << QLatin1Char('(') + extra + QLatin1Char(')');
    return parts.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts.join(QStringLiteral(" AND "));
}

QVariantList SqlGridModel::filterValues() const
{
    return m_filter.isEmpty() ? QVariantList() : m_filter.values;
}

app::Result<int> SqlGridModel::countRows(const QString &condition, const QVariantList &values) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(quoted(m_table), whereClause(condition)));
    // The filter values come first, matching whereClause.
    for (const QVariant &v : filterValues() + values)
        query.addBindValue(v);
    if (!query.exec() || !query.next())
        return app::failure(query.lastError().text());
    return query.value(0).toInt();
}

const QVector<SqlGridModel::Row> *SqlGridModel::page(int pageNo) const
{
    // The pointer is used at once by callers, because a later fetch may clear the cache.
    const auto cached = m_pages.constFind(pageNo);
    if (cached != m_pages.cend())
        return &*cached;
    if (m_pages.size() >= kMaxCachedPages)
        m_pages.clear();

    // The selected terms follow the slot layout: key, columns, extra fields.
    QStringList selected{quoted(m_keyField)};
    for (const GridColumn &column : m_columns)
        selected << selectTerm(column);
    for (const QString &extra : m_extraFields)
        selected << (m_fieldTypes.contains(extra.toLower()) ? quoted(extra) : QStringLiteral("NULL"));
    QString order = orderTerm(m_sortField);
    // The key breaks ties, so the order is total and consecutive pages neither overlap nor skip
    // rows. rowOfKey counts in the same order.
    if (m_sortField.compare(m_keyField, Qt::CaseInsensitive) != 0)
        order += QStringLiteral(", ") + orderTerm(m_keyField);

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 LIMIT ? OFFSET ?")
                      .arg(selected.join(QStringLiteral(", ")), quoted(m_table), whereClause(QString()), order));
    for (const QVariant &v : filterValues())
        query.addBindValue(v);
    query.addBindValue(kPageSize);
    // For example, page 3 starts at OFFSET 600.
    query.addBindValue(pageNo * kPageSize);
    QVector<Row> rows;
    // A failed query caches an empty page, so its rows read as invalid until the pages are reset.
    if (query.exec()) {
        rows.reserve(kPageSize);
        while (query.next()) {
            Row row(selected.size());
            for (int i = 0; i < row.size(); ++i)
                row[i] = query.value(i);
            rows << row;
        }
    }
    return &*m_pages.insert(pageNo, rows);
}

QString SqlGridModel::selectTerm(const GridColumn &column) const
{
    if (!column.lookup.isEmpty()) {
        const GridLookup &l = column.lookup;
        if (!m_fieldTypes.contains(l.sourceField.toLower()))
            return QStringLiteral("NULL");
        // A correlated subquery takes the first matching row of the lookup table; when the source
        // field is missing, the column is NULL.
        return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4.%5 LIMIT 1)")
            .arg(quoted(column.field), quoted(l.table), quoted(l.matchField), quoted(m_table), quoted(l.sourceField));
    }
    return m_fieldTypes.contains(column.field.toLower()) ? quoted(column.field) : QStringLiteral("NULL");
}

void SqlGridModel::resetPages()
{
    m_pages.clear();
}

void SqlGridModel::forgetRows()
{
    // Everything that refers to rows is forgotten: cached pages, the pending copy and both counts.
    resetPages();
    m_pending = {};
    m_pendingRow = -1;
    m_held.clear();
    m_rowCount = 0;
    m_newRows = 0;
}

} // namespace tekvora::db
