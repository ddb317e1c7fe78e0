#include "db/Database.h"

#include "db/DbTexts.h"
#include "db/PreparedStatements.h"
#include "db/QueryError.h"
#include "db/Schema.h"
#include "db/TemplateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::db {

namespace {

/// A store that opens may still be no store of ours: an empty file is an empty database, and a
/// file of another program has other tables. Reading the schema also shows a truncated file.
app::Result<void> checkProgramTables(QSqlDatabase db, const QString &file)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return app::failure(queryErrorText(query));
    while (query.next()) {
        if (tableDef(query.value(0).toString()))
            return {};
    }
    return app::failure(texts::noProgramTables.arg(QDir::toNativeSeparators(file)));
}

enum class StoreFile { Existing, New };

/// Opens the connection's file and sets it up; it stays open only on success. An existing file must be a
/// store of the program before anything is written to it.
app::Result<void> openFile(QSqlDatabase db, StoreFile kind)
{
    if (!db.open())
        return app::failure(db.lastError().driverText() + u' ' + db.lastError().databaseText());
    app::Result<void> result;
    if (kind == StoreFile::Existing)
        result = checkProgramTables(db, db.databaseName());
    QSqlQuery query(db);
    // The first read shows a file that is no database; the write probe a store we may not change.
    // A new store gets larger pages (an existing one keeps its own): the record tables carry several
    // indexes, and a posting run splits fewer pages. A larger page cache keeps those indexes in memory.
    for (const char *statement :
         {"PRAGMA page_size=16384", "SELECT count(*) FROM sqlite_master", "PRAGMA journal_mode=WAL",
          "PRAGMA synchronous=NORMAL", "PRAGMA cache_size=-65536", "BEGIN IMMEDIATE", "ROLLBACK"}) {
        if (!result.ok())
            break;
        if (!query.exec(QLatin1String(statement)))
            result = app::failure(queryErrorText(query));
    }
    query.finish();
    if (!result.ok())
        db.close();
    return result;
}

/// Adds the connection and opens the file; the connection stays registered only on success.
app::Result<void> attach(const QString &connectionName, const QString &file, StoreFile kind)
{
    closeDatabase(connectionName);
    app::Result<void> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        result = openFile(db, kind);
    }
    if (!result.ok())
        QSqlDatabase::removeDatabase(connectionName);
    return result;
}

/// The store file of the data directory, when there is a readable one.
app::Result<void> checkStoreFile(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return app::failure(texts::storeFileMissing.arg(QDir::toNativeSeparators(file)));
    if (!info.isFile() || !info.isReadable())
        return app::failure(texts::storeFileUnreadable.arg(QDir::toNativeSeparators(file)));
    return {};
}

} // namespace

QString databaseFilePath(const QString &dataDir)
{
    return QDir(dataDir).filePath(kDatabaseFileName);
}

bool databaseFileExists(const QString &dataDir)
{
    return QFileInfo(databaseFilePath(dataDir)).isFile();
}

QSqlDatabase database(const QString &connectionName)
{
    return QSqlDatabase::database(connectionName, false);
}

app::Result<void> openDatabase(const QString &connectionName, const QString &dataDir)
{
    const QString file = databaseFilePath(dataDir);
    const app::Result<void> result = checkStoreFile(file);
    return result.ok() ? attach(connectionName, file, StoreFile::Existing) : result;
}

app::Result<void> checkStore(const QString &dataDir)
{
    const QString file = databaseFilePath(dataDir);
    app::Result<void> result = checkStoreFile(file);
    if (!result.ok())
        return result;
    const QString connection = QStringLiteral("StoreCheck");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        result = db.open() ? checkProgramTables(db, file)
                           : app::failure(db.lastError().driverText() + u' ' + db.lastError().databaseText());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

app::Result<void> createDatabase(const QString &connectionName, const QString &dataDir)
{
    const QString file = databaseFilePath(dataDir);
    if (QFileInfo::exists(file))
        return app::failure(texts::storeFileExists.arg(QDir::toNativeSeparators(file)));
    if (!QDir().mkpath(dataDir))
        return app::failure(texts::dataDirNotCreated.arg(QDir::toNativeSeparators(dataDir)));
    app::Result<void> result = attach(connectionName, file, StoreFile::New);
    if (result.ok())
        result = fillTemplateDatabase(database(connectionName));
    if (!result.ok()) {
        // Only what this call created goes away again.
        closeDatabase(connectionName);
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
    }
    return result;
}

app::Result<void> openOrCreateClientDatabase(const QString &dataDir, const QString &connectionName)
{
    if (databaseFileExists(dataDir))
        return openDatabase(connectionName, dataDir);
    return createDatabase(connectionName, dataDir);
}

void closeDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    closeStoreFile(QSqlDatabase::database(connectionName, false));
    QSqlDatabase::removeDatabase(connectionName);
}

void closeStoreFile(QSqlDatabase db)
{
    releasePreparedStatements(db);
    db.close();
}

app::Result<void> reopenStoreFile(QSqlDatabase db)
{
    if (const app::Result<void> present = checkStoreFile(db.databaseName()); !present.ok())
        return present;
    return openFile(db, StoreFile::Existing);
}

app::Result<> openMainDatabase(const QString &dataDir)
{
    const app::Result<void> result = openDatabase(kConnectionName, dataDir);
    if (!result.ok())
        return app::failure(texts::storeNotOpened(kConnectionName, dataDir, result.errorText()));
    addMissingIndexes(database());
    // As with the indexes, a store that cannot take them still opens: the print-form choice says what it lacks.
    static_cast<void>(addMissingBuiltInForms(database()));
    return {};
}

} // namespace tekvora::db
