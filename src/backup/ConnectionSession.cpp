/*
 * Lets a restore close the program's store and reopen it under the same connection. Open table
 * cursors are recorded and closed with it, and those still alive are reopened after the file.
 */
#include "backup/ConnectionSession.h"

#include "db/Database.h"
#include "db/TableCursor.h"

namespace tekvora::backup {

ConnectionSession::ConnectionSession(QSqlDatabase store) : m_store(std::move(store)) {}

void ConnectionSession::close()
{
    for (db::TableCursor *cursor : db::TableCursor::openCursors(m_store)) {
        m_closedCursors << cursor;
        cursor->close();
    }
    db::closeStoreFile(m_store);
}

app::Result<> ConnectionSession::reopen()
{
    const app::Result<void> opened = db::reopenStoreFile(m_store);
    if (!opened.ok())
        return app::failure(opened.errorText());
    for (const QPointer<db::TableCursor> &cursor : std::as_const(m_closedCursors))
        if (cursor)
            static_cast<void>(cursor->open()); // a table the restored data lack leaves its editor closed
    m_closedCursors.clear();
    return {};
}

} // namespace tekvora::backup
