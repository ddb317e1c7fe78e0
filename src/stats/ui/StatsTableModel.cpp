/*
 * Adapts QSqlQueryModel for statistics grids. load runs a bound statement and hands the executed
 * query to the model, which then fetches rows in blocks. Columns come from the view definition
 * rather than the query, so display text and alignment follow each column's kind, and fieldValue
 * reads any selected field by its record name. The search helpers keep fetching blocks until they
 * find a match or nothing more can be fetched.
 */
#include "stats/ui/StatsTableModel.h"

#include "db/GridText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tekvora::stats {

StatsTableModel::StatsTableModel(const ViewDefinition &definition, QObject *parent)
    : QSqlQueryModel(parent), m_definition(definition)
{
}

app::Result<> StatsTableModel::load(const QSqlDatabase &db, const BoundSql &sql)
{
    QSqlQuery query(db);
    // On a failed run the earlier rows are cleared as well, so the grid does not keep showing the
    // result of a previous statement.
    if (app::Result<> run = execBound(query, sql); !run) {
        clear();
        return run;
    }
    setQuery(std::move(query));
    return {};
}

void StatsTableModel::close()
{
    clear();
}

void StatsTableModel::setHourMinuteFormat(bool on)
{
    if (m_hourMinuteFormat == on)
        return;
    m_hourMinuteFormat = on;
    // Only display text depends on the format, so an empty model needs no signal and a filled one
    // repaints its whole range.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QVariant StatsTableModel::fieldValue(int row, const QString &field) const
{
    const int column = record().indexOf(field);
    // A negative row or a field name missing from the record gives an empty value; a row past the
    // end is not checked here.
    if (row < 0 || column < 0)
        return {};
    return QSqlQueryModel::data(createIndex(row, column), Qt::DisplayRole);
}

int StatsTableModel::rowOfId(qint64 id)
{
    // Checks rows one by one; at the end of the fetched rows it pulls another block and tries
    // again, returning -1 once nothing more can be fetched.
    for (int row = 0;; ++row) {
        if (row >= rowCount()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
        }
        // The bound check covers a fetch that added no rows; the loop then returns on the next
        // pass through canFetchMore.
        if (row < rowCount() && fieldValue(row, QStringLiteral("SC_ID")).toLongLong() == id)
            return row;
    }
}

int StatsTableModel::findPrefix(int column, const QString &text, int from)
{
    for (int row = qMax(0, from);; ++row) {
        // A loop rather than a single fetch: it keeps fetching until the row exists or
        // canFetchMore turns false.
        while (row >= rowCount()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
        }
        if (displayText(row, column).trimmed().startsWith(text, Qt::CaseInsensitive))
            return row;
    }
}

void StatsTableModel::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

int StatsTableModel::columnCount(const QModelIndex &parent) const
{
    // The count comes from the definition, so selected fields beyond it stay hidden while
    // fieldValue can still read them.
    return parent.isValid() ? 0 : int(m_definition.columns.size());
}

QString StatsTableModel::displayText(int row, int column) const
{
    // Definition columns map by position onto the query's first columns.
    return db::gridText(m_definition.columns.at(column).display,
                        QSqlQueryModel::data(createIndex(row, column), Qt::DisplayRole), m_hourMinuteFormat);
}

QVariant StatsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const db::GridDisplay kind = m_definition.columns.at(index.column()).display;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (kind == db::GridDisplay::Integer || kind == db::GridDisplay::Hours)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_definition.columns.size())
        return m_definition.columns.at(section).title;
    // Vertical headers and other roles fall back to QSqlQueryModel.
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace tekvora::stats
