#pragma once

#include "app/Result.h"

#include <QSqlDatabase>

namespace tekvora::db {

/// Closes the store's file but keeps its connection: every copy of the store stays valid and reads
/// again once reopenStoreFile has opened the file anew (around a restore that replaces it).
void closeStoreFile(QSqlDatabase db);

/// Opens the file of a store closed by closeStoreFile again, checked and set up as openDatabase does;
/// on failure the store stays closed.
app::Result<void> reopenStoreFile(QSqlDatabase db);

} // namespace tekvora::db
