#pragma once

#include "app/Result.h"
#include "db/GridColumn.h"
#include "db/Schema.h"
#include "db/ui/SearchKeyFilter.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QVector>

#include <functional>

namespace tekvora::db {

/// The most characters a column's field takes (0: no limit); editors set it as their maximum length.
inline constexpr int kGridMaxLengthRole = Qt::UserRole + 1;

/// The one model of every record grid: rows of one table, fetched page by page as the view asks for
/// them, so a table of any size opens at once. Ordering and searching run in SQL; rows are never all
/// loaded. Looked-up columns are read in the same statement.
///
/// A window uses it like this: describe the columns as `GridColumns`, construct the model with the
/// store, table, key field, columns and an optional `SqlFilter`, call `open()` (a failure carries the
/// reason) and set it on a `SortGridView` or `QTableView`; `keyAt(row)` names the
/// record of a row and `fieldValue(row, field)` any selected field (`setExtraFields` adds fields that
/// are not shown). It is read-only until the window picks one way of editing:
/// - `setEditHandler`: typed values go to the handler (a record object holding the edit), which shows
///   its pending values through `showPending` until `dropPending`;
/// - `editInPlace`: typed values are checked against the field and held in a pending copy of the row
///   (`setFieldValue` and `appendPending` too) until the window saves `pendingChanges()` through a
///   store (`db::updateRecord` or its own) and calls `refresh()`, or drops them. A refused entry is
///   reported by `inputRejected` with its German reason; an entry that shows as the cell already does
///   changes nothing, so a rounded display never overwrites the stored value.
/// After a write elsewhere, `refresh()` reads the rows again.
class SqlGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Takes a typed value for the field of a row; false refuses it.
    using EditHandler = std::function<bool(int row, const QString &field, const QVariant &value)>;
    /// The pending value of a field of the row being edited.
    using PendingValues = std::function<QVariant(const QString &field)>;
    /// The background of a cell (a QBrush), or an invalid value for the view's own.
    using CellBackground = std::function<QVariant(const SqlGridModel &model, int row, int column)>;

    /// `keyField` "rowid" keys the rows of a table without a key of its own (the bank list).
    SqlGridModel(QSqlDatabase db, QString table, QString keyField, GridColumns columns, SqlFilter filter = {},
                 QObject *parent = nullptr);

    /// Reads the table's fields and counts the rows; the reason when the table cannot be read.
    app::Result<> open();
    /// Reads the rows again (after a change of the table); sort order and filter stay.
    app::Result<> refresh() { return open(); }
    /// Reads the rows' values again after they were written (no row added or gone) and ends the pending
    /// copy; the view keeps its current cell.
    void rereadValues();

    /// Shows no rows until the next open() or setFilter().
    void close();
    /// Another row condition; the rows are read again.
    app::Result<> setFilter(SqlFilter filter);
    const SqlFilter &filter() const { return m_filter; }

    const GridColumns &columns() const { return m_columns; }
    QString keyField() const { return m_keyField; }
    /// The column showing `field`, or -1.
    int columnOf(const QString &field) const;
    /// Fields read with every row besides the columns; takes effect with the next open().
    void setExtraFields(QStringList fields) { m_extraFields = std::move(fields); }
    /// A field of a row: a column's, an extra field's or the key, with the pending value on the row
    /// being edited; values as the store holds them.
    QVariant fieldValue(int row, const QString &field) const;

    /// Hours columns show "h:mm" instead of decimal hours while on.
    void setHourMinuteFormat(bool on);
    void setBoldTitles(bool on) { m_boldTitles = on; }
    /// Titles of number columns right-aligned like their values, the others left.
    void setTitlesAlignedAsValues(bool on) { m_titlesAlignedAsValues = on; }
    void setCellBackground(CellBackground background) { m_background = std::move(background); }

    /// Orders by `field` (a field of the table); ties in key order. An unknown field orders by the key.
    void setSortField(const QString &field);
    QString sortField() const { return m_sortField; }
    /// The column showing the sort field, or -1.
    int sortColumn() const;

    SearchFieldKind searchKind(int column) const;

    QVariant keyAt(int row) const;
    /// The row of the record whose key is `key`, or -1.
    int rowOfKey(const QVariant &key) const;
    /// The first row whose sort value is not below `searchText`, compared the way the order runs.
    int rowOfNearest(const QString &searchText) const;

    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    /// Shows the row's fields from `values` until dropPending; row == the row count adds a new last row.
    void showPending(int row, PendingValues values);
    void dropPending();
    int pendingRow() const { return m_pendingRow; }
    bool hasNewRow() const { return m_newRows > 0 && m_pendingRow == m_rowCount; }

    /// Typed values are held in the row's pending copy; see the class comment.
    void editInPlace() { m_editInPlace = true; }
    /// Sets a field of the row's pending copy, starting one from the stored row (another row's pending
    /// copy is dropped: save it first).
    void setFieldValue(int row, const QString &field, const QVariant &value);
    /// A new last row holding `values` as its pending copy; returns its row.
    int appendPending(const QVariantMap &values = {});
    /// The fields of the pending copy that differ from the stored row (all of them for a new row).
    QVariantMap pendingChanges() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    /// Typed text that does not fit the column's field; the German message says why.
    void inputRejected(const QString &message);
    /// A value of the row's pending copy changed, typed or set; a window that saves every edit at once
    /// saves here.
    void edited(int row);

private:
    using Row = QVector<QVariant>;

    QString quoted(const QString &field) const;
    QString orderTerm(const QString &field) const;
    QString whereClause(const QString &extra) const;
    QVariantList filterValues() const;
    bool isTextField(const QString &field) const;
    QString selectTerm(const GridColumn &column) const;
    QVariant displayValue(int column, const QVariant &value) const;
    Qt::Alignment alignment(int column) const;
    QVariant rowValue(int row, int column) const;
    QVariant storedValue(int row, int slot) const;
    int slotOf(const QString &field) const;
    FieldDef fieldDef(const QString &field) const;
    bool takeInput(int row, const GridColumn &column, const QVariant &input);
    QVariant pendingLookup(const GridColumn &column) const;
    app::Result<> readFieldTypes();
    app::Result<int> countRows(const QString &condition, const QVariantList &values) const;
    const QVector<Row> *page(int pageNo) const;
    void resetPages();
    void forgetRows();

    QSqlDatabase m_db;
    QString m_table;
    QString m_keyField;
    GridColumns m_columns;
    SqlFilter m_filter;
    QString m_sortField;
    QHash<QString, QString> m_fieldTypes; // lower-cased field name -> declared type, upper-cased
    int m_rowCount = 0;
    mutable QHash<int, QVector<Row>> m_pages;
    QStringList m_extraFields;
    bool m_hourMinuteFormat = false;
    bool m_boldTitles = false;
    bool m_titlesAlignedAsValues = false;
    CellBackground m_background;
    EditHandler m_editHandler;
    PendingValues m_pending;
    int m_pendingRow = -1;
    int m_newRows = 0; // 1 while a new row after the last is shown
    bool m_editInPlace = false;
    QHash<QString, QVariant> m_held; // lower-cased field -> pending value of an in-place edit
};

} // namespace tekvora::db
