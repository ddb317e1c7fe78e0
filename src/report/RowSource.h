#pragma once

#include "app/Result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace tekvora::db {
enum class FieldType;
}

namespace tekvora::report {

/// The column names of rows, shared by every row of one source; looked up without regard to case.
class RowColumns
{
public:
    explicit RowColumns(const QStringList &names);
    /// -1 when there is no such column.
    int indexOf(const QString &name) const;
    const QStringList &names() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

/// One record as the report prints it: typed values (QDate, QDateTime, bool, double, QString, ...).
class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const RowColumns> columns, QVariantList values);
    /// A record built from names and values, for the named records of a report and for tests.
    static Row fromMap(const QVariantMap &values);

    bool isEmpty() const { return m_values.isEmpty(); }
    /// Null when the row has no such field.
    QVariant value(const QString &field) const;
    const QVariantList &values() const { return m_values; }

private:
    std::shared_ptr<const RowColumns> m_columns;
    QVariantList m_values;
};

/// Feeds rows to a report, one at a time, so a long report never holds all its rows.
class RowSource
{
public:
    virtual ~RowSource() = default;
    /// The next row into `row`; false at the end.
    virtual bool next(Row &row) = 0;
};

/// Rows kept in memory.
class MemoryRows : public RowSource
{
public:
    MemoryRows(const QStringList &columns, QList<QVariantList> rows);
    bool next(Row &row) override;

private:
    std::shared_ptr<const RowColumns> m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_next = 0;
};

/// The rows of a query in the program's SQL dialect, run through the dialect translator with the
/// values bound to its "?" placeholders in order. Values come back typed by their fields.
class SqlRows : public RowSource
{
public:
    static app::Result<std::unique_ptr<SqlRows>> open(const QSqlDatabase &db, const QString &sql,
                                                      const QVariantList &values = {});
    bool next(Row &row) override;

private:
    explicit SqlRows(QSqlQuery query);

    QSqlQuery m_query;
    std::shared_ptr<const RowColumns> m_columns;
    QList<db::FieldType> m_types;
};

} // namespace tekvora::report
