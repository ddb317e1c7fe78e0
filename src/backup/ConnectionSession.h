#pragma once

#include "backup/ArchiveRestore.h"

#include <QList>
#include <QPointer>
#include <QSqlDatabase>

namespace tekvora::db {
class TableCursor;
}

namespace tekvora::backup {

/// The program's store as a restore closes and reopens it: its file is closed and opened again under the
/// same connection, so whoever holds the store reads the restored data; the cursors open on it are closed
/// with it and opened again afterwards (one whose table is gone stays closed).
class ConnectionSession : public StoreSession
{
public:
    explicit ConnectionSession(QSqlDatabase store);

    void close() override;
    app::Result<> reopen() override;

private:
    QSqlDatabase m_store;
    QList<QPointer<db::TableCursor>> m_closedCursors;
};

} // namespace tekvora::backup
