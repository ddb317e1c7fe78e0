#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::db {

/// The name of the program's one connection; every table and query of the program uses it.
inline const QString kConnectionName = QStringLiteral("Vidizavid");

/// The store's file inside a data directory.
inline const QString kDatabaseFileName = QStringLiteral("Tekvora.sqlite");

/// The store's file of the data directory.
QString databaseFilePath(const QString &dataDir);

/// True when the data directory holds a store file.
bool databaseFileExists(const QString &dataDir);

/// The open connection of that name (the program's connection by default).
QSqlDatabase database(const QString &connectionName = kConnectionName);

/// Opens the existing store of the data directory under the connection name (WAL, busy time-out).
/// Never creates a file: a missing, unreadable or damaged store, or a database without any table of
/// the program, is a failure with the store's message.
app::Result<void> openDatabase(const QString &connectionName, const QString &dataDir);

/// Checks, reading only, that the data directory holds a store openDatabase accepts.
app::Result<void> checkStore(const QString &dataDir);

/// Creates a new store with every table of the template (and its records) and leaves it open.
/// Refuses when the data directory already holds a store file.
app::Result<void> createDatabase(const QString &connectionName, const QString &dataDir);

/// Opens the client's store, creating a complete template store when there is no store file yet.
app::Result<void> openOrCreateClientDatabase(const QString &dataDir, const QString &connectionName = kConnectionName);

/// Closes the connection and forgets it; queries still holding it become invalid.
void closeDatabase(const QString &connectionName = kConnectionName);

/// Closes the store's file but keeps its connection: every copy of the store stays valid and reads
/// again once reopenStoreFile has opened the file anew (around a restore that replaces it).
void closeStoreFile(QSqlDatabase db);

/// Opens the file of a store closed by closeStoreFile again, checked and set up as openDatabase does;
/// on failure the store stays closed.
app::Result<void> reopenStoreFile(QSqlDatabase db);

/// Opens the program's connection on the data directory; the failure is the alias message, after which
/// the program ends.
app::Result<> openMainDatabase(const QString &dataDir);

} // namespace tekvora::db
