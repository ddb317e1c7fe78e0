#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::backup {

/// Copies the store file of a data directory into `targetFile` as one consistent state, through
/// SQLite's online backup on a connection of its own: what other copies have committed is in it,
/// what they are writing is not, and the copy needs no journal file beside it.
app::Result<> snapshotStore(const QString &storeFile, const QString &targetFile);

/// Opens a store file read-only and reads its table list: ok for a database the program can open.
app::Result<> checkStoreFile(const QString &storeFile);

} // namespace tekvora::backup
