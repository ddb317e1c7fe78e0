#pragma once

#include "db/Database.h"
#include "db/Schema.h"
#include "db/SqlHelpers.h"

#include <QTemporaryDir>
#include <QTest>

namespace tekvora::test {

/// Creates the named tables of the schema, with their indexes, in db: the real types and fields,
/// for fixtures that need only a few tables. A table that cannot be made ends the test run.
inline void createSchemaTables(QSqlDatabase db, const QStringList &names)
{
    for (const QString &name : names) {
        const std::optional<db::TableDef> table = db::tableDef(name);
        const app::Result<void> created = table ? db::createTable(*table, db) : app::failure(name);
        if (!created.ok())
            qFatal("createSchemaTables %s: %s", qPrintable(name), qPrintable(created.errorText()));
    }
}

/// Runs a fixture's statement on the program's store; a fixture that cannot be set up ends the test run.
inline void executeOrDie(const QString &sql)
{
    if (const app::Result<void> done = db::execute(sql, db::database()); !done.ok())
        qFatal("fixture: %s: %s", qPrintable(sql), qPrintable(done.errorText()));
}

/// A fresh template store in a temporary data directory, open under the program's connection
/// ("Vidizavid") unless another name is given; closed and removed again at the end.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &connectionName = db::kConnectionName) : m_connection(connectionName)
    {
        const app::Result<void> result = db::createDatabase(m_connection, m_dir.path());
        if (!result.ok())
            qWarning("TempDatabase: %s", qPrintable(result.errorText()));
    }
    ~TempDatabase() { db::closeDatabase(m_connection); }
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    QString dataDir() const { return m_dir.path(); }
    QSqlDatabase database() const { return db::database(m_connection); }

private:
    QTemporaryDir m_dir;
    QString m_connection;
};

} // namespace tekvora::test
