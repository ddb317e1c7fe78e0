/*
 * Takes a consistent copy of an SQLite store into a new file, and checks that a store file opens
 * and holds tables. snapshotStore opens the source read-write where it can, otherwise read-only.
 * It removes any old target and copies every page in one backup step, retrying while the source is
 * busy or locked. checkStoreFile opens the file read-only and counts the tables in sqlite_master.
 * Connection closes its handle on every return path of both.
 */
#include "backup/StoreSnapshot.h"

#include "backup/BackupTexts.h"

#include <QFile>

#include <sqlite3.h>

namespace tekvora::backup {

namespace {

// Used both as the source's busy handler timeout and as the limit of the retry loop below: at 50
// ms a try, that is up to 200 retries.
constexpr int kBusyTimeoutMs = 10000;
constexpr int kRetryMs = 50;

// Closes the handle on every path.
struct Connection
{
    // Stays null until an open; sqlite3_close_v2 on a null handle does nothing, so the destructor
    // may run for a connection that was never opened.
    sqlite3 *handle = nullptr;
    ~Connection() { sqlite3_close_v2(handle); }

    QString error() const { return QString::fromUtf8(sqlite3_errmsg(handle)); }
};

} // namespace

app::Result<> snapshotStore(const QString &storeFile, const QString &targetFile)
{
    Connection source;
    Connection target;
    // Read-write, so that as the last connection it folds its journal back and leaves no files behind;
    // read-only where the store may not be written.
    const QByteArray storePath = QFile::encodeName(storeFile);
    if (sqlite3_open_v2(storePath.constData(), &source.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle behind, so it is closed and cleared before the
        // read-only attempt reuses the field.
        sqlite3_close_v2(source.handle);
        source.handle = nullptr;
        if (sqlite3_open_v2(storePath.constData(), &source.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return app::failure(source.error());
    }
    sqlite3_busy_timeout(source.handle, kBusyTimeoutMs);
    // Any file already at the target path is removed, so the copy goes into a newly created
    // database.
    QFile::remove(targetFile);
    if (sqlite3_open_v2(QFile::encodeName(targetFile).constData(), &target.handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return app::failure(target.error());
    sqlite3_backup *backup = sqlite3_backup_init(target.handle, "main", source.handle, "main");
    if (!backup)
        return app::failure(target.error());
    // One step over all pages: the copy is taken inside a single read transaction.
    int status = sqlite3_backup_step(backup, -1);
    // Busy or locked steps are retried every 50 ms until the waits add up to 10000 ms; any other
    // status ends the loop at once.
    for (int waited = 0; (status == SQLITE_BUSY || status == SQLITE_LOCKED) && waited < kBusyTimeoutMs;
         waited += kRetryMs) {
        sqlite3_sleep(kRetryMs);
        status = sqlite3_backup_step(backup, -1);
    }
    sqlite3_backup_finish(backup);
    // Only SQLITE_DONE means every page was copied; the backup object has already been released by
    // finish either way.
    if (status != SQLITE_DONE)
        return app::failure(QString::fromUtf8(sqlite3_errstr(status)));
    return {};
}

app::Result<> checkStoreFile(const QString &storeFile)
{
    Connection store;
    if (sqlite3_open_v2(QFile::encodeName(storeFile).constData(), &store.handle, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        return app::failure(store.error());
    sqlite3_stmt *statement = nullptr;
    int status = sqlite3_prepare_v2(store.handle, "SELECT count(*) FROM sqlite_master WHERE type='table'", -1,
                                    &statement, nullptr);
    // False when the query cannot be prepared, when the step gives no row, or when the count is
    // zero.
    const bool hasTables =
        status == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    if (!hasTables)
        return app::failure(status == SQLITE_OK ? texts::storeWithoutTables : store.error());
    return {};
}

} // namespace tekvora::backup
