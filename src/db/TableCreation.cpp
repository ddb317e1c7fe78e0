/*
 * Creates tables that the schema knows by name and the numbered label list tables. Each table's
 * definition comes from the schema. createTableWhenMissing runs that table's create statements
 * without a transaction of its own. createLabelListTable drops a half-made table when its creation
 * fails.
 */
#include "db/TableCreation.h"

#include "app/LabelListName.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::db {

namespace {

app::Result<void> createKnownTable(const QString &name, QSqlDatabase db)
{
    // The schema lookup is dereferenced unchecked, so the name must be one the schema defines.
    return createTable(*tableDef(name), db);
}

} // namespace

app::Result<void> createTableWhenMissing(const QString &name, QSqlDatabase db)
{
    // An existing table is left as it is and counts as success.
    if (tableExists(name, db))
        return {};
    QSqlQuery query(db);
    // Statements run in order and stop at the first error; any run before it stay unless the
    // caller's transaction is rolled back.
    for (const QString &statement : createStatements(*tableDef(name)))
        if (!query.exec(statement))
            return app::failure(query.lastError().text());
    return {};
}

app::Result<void> createFtpDefTable(QSqlDatabase db)
{
    return createKnownTable(QStringLiteral("FtpDef"), db);
}

app::Result<void> createScanimpTable(QSqlDatabase db)
{
    return createKnownTable(QStringLiteral("Scanimp"), db);
}

app::Result<void> createMdeObjTables(QSqlDatabase db)
{
    const app::Result<void> result = createKnownTable(QStringLiteral("MdeObj"), db);
    if (!result.ok())
        return result;
    return createKnownTable(QStringLiteral("MdePJ"), db);
}

QString freeLabelListName(const QString &extension, QSqlDatabase db)
{
    // The lambda tells the name search which names are already taken as tables in this store.
    return app::freeLabelListName(extension, [&db](const QString &name) { return tableExists(name, db); });
}

bool createLabelListTable(const QString &name, QSqlDatabase db)
{
    // The canonical name is used for both the creation and the drop, so the drop hits the same
    // table.
    const QString table = canonicalTableName(name);
    if (createTable(labelListTableDef(table), db).ok())
        return true;
    // The drop's result is ignored; IF EXISTS also makes it harmless when creation left nothing
    // behind.
    QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(table)));
    return false;
}

} // namespace tekvora::db
