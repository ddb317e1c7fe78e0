/*
 * Runs the SQL viewer's query twice. The first run is read-only and only learns the result's
 * columns; the second is inside an INSERT that copies all rows into a temporary table with those
 * column types. Column names are made unique without regard to case and apart from the row-number
 * key, while titles keep the query's own names.
 */
#include "imex/ResultTable.h"

#include "db/SqlHelpers.h"
#include "db/SqlQuote.h"
#include "db/SqlTranslator.h"

#include <QSet>

namespace tekvora::imex {

namespace {

const QString kTable = QStringLiteral("SqlViewResult");
const QString kKey = QStringLiteral("SqlView_Zeile");

/// The statement without a closing ";", so it can stand inside another.
QString innerStatement(const QString &sql)
{
    // translateSql runs first. Then any number of trailing ";" are stripped, each together with
    // the blanks before it.
    QString inner = db::translateSql(sql).trimmed();
    while (inner.endsWith(u';'))
        inner = inner.chopped(1).trimmed();
    return inner;
}

} // namespace

app::Result<ResultTable> openResultTable(const QString &sql, QSqlDatabase db)
{
    app::Result<QSqlQuery> opened = db::openReadOnlyQuery(sql, db);
    if (!opened)
        return opened.error();
    QSqlQuery query = std::move(opened).value();
    query.next();
    ResultTable result{kTable, kKey, db::resultFields(query), {}};
    query.finish();

    QSet<QString> used{kKey.toLower()};
    QStringList columns;
    QStringList names;
    for (db::FieldDef &field : result.fields) {
        result.titles << field.name;
        QString name = field.name.isEmpty() ? QStringLiteral("Feld") : field.name;
        // For example, "Nr" followed by "NR" become "Nr" and "NR_2", and an empty name becomes
        // "Feld" while that name is free.
        for (int n = 2; used.contains(name.toLower()); ++n)
            name = field.name + u'_' + QString::number(n);
        used.insert(name.toLower());
        field.name = name;
        columns << db::quoteIdentifier(name) + u' ' + db::declaredType(field);
        names << db::quoteIdentifier(name);
    }
    // Any earlier copy is dropped first, so the CREATE does not fail on an existing table.
    closeResultTable(db);
    const QString table = QStringLiteral("temp.") + db::quoteIdentifier(kTable);
    QSqlQuery write(db);
    if (!write.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2 INTEGER PRIMARY KEY, %3)")
                        .arg(db::quoteIdentifier(kTable), db::quoteIdentifier(kKey), columns.join(u','))))
        return app::failure(write.lastError().text());
    // SELECT * fills the listed columns by position. The key is left out of the list, so the store
    // numbers it.
    if (!write.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM (%3)")
                        .arg(table, names.join(u','), innerStatement(sql)))) {
        const QString message = write.lastError().text();
        closeResultTable(db);
        return app::failure(message);
    }
    return result;
}

void closeResultTable(QSqlDatabase db)
{
    QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + db::quoteIdentifier(kTable));
}

} // namespace tekvora::imex
