#include "backup/ConnectionSession.h"

#include "db/Database.h"
#include "db/TableCursor.h"

namespace tekvora::backup {

ConnectionSession::ConnectionSession(QString connectionName, QString dataDir)
    : m_connectionName(std::move(connectionName)), m_dataDir(std::move(dataDir))
{
}

void ConnectionSession::close()
{
    for (db::TableCursor *cursor : db::TableCursor::openCursors(m_connectionName)) {
        m_closedCursors << cursor;
        cursor->close();
    }
    db::closeDatabase(m_connectionName);
}

app::Result<> ConnectionSession::reopen()
{
    const app::Result<void> opened = db::openDatabase(m_connectionName, m_dataDir);
    if (!opened.ok())
        return app::failure(opened.errorText());
    for (const QPointer<db::TableCursor> &cursor : std::as_const(m_closedCursors))
        if (cursor)
            static_cast<void>(cursor->open()); // a table the restored data lack leaves its editor closed
    m_closedCursors.clear();
    return {};
}

} // namespace tekvora::backup
