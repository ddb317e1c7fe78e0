/*
 * Builds the SQL of the statistics views from their definitions and runs it. baseSql selects the
 * period's rows of a view's table, and filtered wraps that in an outer SELECT for the grid filter;
 * the row and footer queries build on this pair. Values are bound in text order: the two period
 * bounds first, then any filter values. Table existence is looked up in sqlite_master, so an
 * absent table can be read as no rows.
 */
#include "stats/StatsQuery.h"

#include "db/SqlTranslator.h"
#include "stats/StatsStorage.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::stats {

namespace {

QString quoted(const QString &field)
{
    // The quotes make a name with blanks, such as "SUM OF SC_Dauer", a valid column alias.
    return QLatin1Char('"') + field + QLatin1Char('"');
}

// The period's records (restricted further by a condition on the table, when given), grouped
// where the view sums; the grid filter applies on top of this.
BoundSql baseSql(const ViewDefinition &def, const StatsPeriod &period, const QString &tableCondition = {})
{
    QStringList fields;
    for (const db::GridColumn &column : def.columns) {
        // The column "SUM OF SC_Dauer" becomes SUM(SC_Dauer) AS "SUM OF SC_Dauer", so the outer
        // query, the filter and the grid see it by its declared name.
        if (column.field.startsWith(QLatin1String("SUM OF ")))
            fields << QStringLiteral("SUM(%1) AS %2").arg(column.field.mid(7), quoted(column.field));
        else
            fields << column.field;
    }
    fields << def.extraFields;
    // The period field fills both %3 slots, making a half-open range.
    QString text = QStringLiteral("SELECT %1 FROM %2 WHERE (%3 >= ?) AND (%3 < ?)")
                       .arg(fields.join(QStringLiteral(", ")), def.table, def.periodField);
    // A blank condition adds nothing. Any other condition is translated from the program's dialect
    // and applies before grouping.
    if (!tableCondition.trimmed().isEmpty())
        text += QStringLiteral(" AND (") + db::translateSql(tableCondition) + QLatin1Char(')');
    if (!def.groupBy.isEmpty())
        text += QStringLiteral(" GROUP BY ") + def.groupBy;
    // The bound values match the two period placeholders. They must come first because the filter
    // appends its values after them.
    return {text, {storedDateTime(period.from()), storedDateTime(period.until())}};
}

BoundSql filtered(BoundSql base, const GridFilter &filter)
{
    // The filter appends its own bind values to base.values. Its condition follows the inner text,
    // so the placeholder order still matches.
    const QString condition = filter.sql(&base.values);
    // Wrapping the query lets the filter test aliased columns such as sums, which the inner WHERE
    // could not name.
    base.text = QStringLiteral("SELECT * FROM (") + base.text + QLatin1Char(')');
    if (!condition.isEmpty())
        base.text += QStringLiteral(" WHERE ") + condition;
    return base;
}

} // namespace

BoundSql viewRowsSql(StatsView view, const StatsPeriod &period, const GridFilter &filter)
{
    const ViewDefinition &def = viewDefinition(view);
    BoundSql sql = filtered(baseSql(def, period), filter);
    // The order is applied outside, after filtering.
    sql.text += QStringLiteral(" ORDER BY ") + def.orderBy;
    return sql;
}

BoundSql viewRowsSqlWhere(StatsView view, const StatsPeriod &period, const QString &tableCondition)
{
    const ViewDefinition &def = viewDefinition(view);
    // An empty grid filter is used here; the condition is applied inside instead.
    BoundSql sql = filtered(baseSql(def, period, tableCondition), {});
    sql.text += QStringLiteral(" ORDER BY ") + def.orderBy;
    return sql;
}

BoundSql viewFooterSql(StatsView view, const StatsPeriod &period, const GridFilter &filter)
{
    const ViewDefinition &def = viewDefinition(view);
    const BoundSql rows = filtered(baseSql(def, period), filter);
    QStringList sums;
    for (const QString &field : def.footerFields)
        sums << QStringLiteral("TOTAL(%1)").arg(quoted(field));
    return {QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + rows.text
                + QLatin1Char(')'),
            rows.values};
}

BoundSql visitPersonsSql(qint64 visitId)
{
    const ViewDefinition &def = visitPersonsDefinition();
    QStringList fields;
    for (const db::GridColumn &column : def.columns)
        fields << column.field;
    fields << def.extraFields;
    // Rows are chosen by SC_Ref alone, without any period bounds.
    return {QStringLiteral("SELECT %1 FROM %2 WHERE SC_Ref = ? ORDER BY %3")
                .arg(fields.join(QStringLiteral(", ")), def.table, def.orderBy),
            {visitId}};
}

app::Result<> execBound(QSqlQuery &query, const BoundSql &sql)
{
    if (!query.prepare(sql.text))
        return app::failure(query.lastError().text());
    // Values are bound by position in list order.
    for (const QVariant &value : sql.values)
        query.addBindValue(value);
    if (!query.exec())
        return app::failure(query.lastError().text());
    return {};
}

bool viewTableExists(const QSqlDatabase &db, StatsView view)
{
    QSqlQuery query(db);
    // Table names are matched without regard to case.
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    query.addBindValue(viewDefinition(view).table);
    // A failed lookup counts as a missing table.
    return query.exec() && query.next();
}

void refreshPlannerStatistics(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    QSqlQuery query(db);
    // Failures only cost speed: a missing table is analysed once it exists.
    query.exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
    // Only the sites and persons tables are analysed.
    for (const StatsView view : {StatsView::Sites, StatsView::Persons}) {
        if (viewTableExists(db, view))
            query.exec(QStringLiteral("ANALYZE ") + viewDefinition(view).table);
    }
}

app::Result<QList<double>> viewFooterSums(const QSqlDatabase &db, StatsView view, const StatsPeriod &period,
                                          const GridFilter &filter)
{
    const int count = int(viewDefinition(view).footerFields.size());
    // The list is pre-filled with zeros, so a missing table still returns one sum per footer
    // field.
    QList<double> sums(count, 0.0);
    if (!viewTableExists(db, view))
        return sums;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (const app::Result<> run = execBound(query, viewFooterSql(view, period, filter)); !run)
        return run.error();
    // When no row comes back, the sums stay 0.
    if (query.next()) {
        for (int i = 0; i < count; ++i)
            sums[i] = query.value(i).toDouble();
    }
    return sums;
}

} // namespace tekvora::stats
