/*
 * Supplies the rows that reports print. A Row pairs a value list with a shared RowColumns that
 * maps names to positions. MemoryRows and SqlRows hand out rows one at a time through next().
 * SqlRows runs a forward-only query and converts each stored value back to the type of its field.
 */
#include "report/RowSource.h"

#include "db/SqlHelpers.h"
#include "db/SqlTranslator.h"
#include "db/StorageValue.h"
#include "report/ReportTexts.h"

#include <QSqlError>
#include <QSqlRecord>

namespace tekvora::report {

RowColumns::RowColumns(const QStringList &names) : m_names(names)
{
    // Keys are upper-cased so that lookup ignores case; when two columns share a name, the later
    // one wins.
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names.at(i).toUpper(), i);
}

int RowColumns::indexOf(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

Row::Row(std::shared_ptr<const RowColumns> columns, QVariantList values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

Row Row::fromMap(const QVariantMap &values)
{
    // QVariantMap gives its keys and values in the same key order, so each value sits at its
    // name's index.
    return Row(std::make_shared<RowColumns>(values.keys()), values.values());
}

QVariant Row::value(const QString &field) const
{
    const int index = m_columns ? m_columns->indexOf(field) : -1;
    // A row without columns, or with a short value list, gives a null value rather than failing.
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QVariant();
}

MemoryRows::MemoryRows(const QStringList &columns, QList<QVariantList> rows)
    : m_columns(std::make_shared<RowColumns>(columns)), m_rows(std::move(rows))
{
}

bool MemoryRows::next(Row &row)
{
    if (m_next >= m_rows.size())
        return false;
    row = Row(m_columns, m_rows.at(m_next++));
    return true;
}

app::Result<std::unique_ptr<SqlRows>> SqlRows::open(const QSqlDatabase &db, const QString &sql,
                                                    const QVariantList &values)
{
    QSqlQuery query(db);
    // The query is forward-only because rows are read once, in order.
    query.setForwardOnly(true);
    if (!query.prepare(db::translateSql(sql)))
        return app::failure(texts::queryFailed(query.lastError().text()));
    // Values bind in order to the positional placeholders, each converted to its stored form
    // first.
    for (const QVariant &value : values)
        query.addBindValue(db::toStorage(value));
    if (!query.exec())
        return app::failure(texts::queryFailed(query.lastError().text()));
    return std::unique_ptr<SqlRows>(new SqlRows(std::move(query)));
}

SqlRows::SqlRows(QSqlQuery query) : m_query(std::move(query)), m_types(db::resultFieldTypes(m_query))
{
    // The column names come from the result's record, once for all rows.
    const QSqlRecord record = m_query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    m_columns = std::make_shared<RowColumns>(names);
}

bool SqlRows::next(Row &row)
{
    if (!m_query.next())
        return false;
    QVariantList values;
    values.reserve(m_types.size());
    // Each value is converted back using its field's type, read when the query was opened.
    for (int i = 0; i < m_types.size(); ++i)
        values << db::fromStorage(m_query.value(i), m_types.at(i));
    row = Row(m_columns, std::move(values));
    return true;
}

} // namespace tekvora::report
