#pragma once

#include "backup/ArchiveRestore.h"

#include <QList>
#include <QPointer>

namespace tekvora::db {
class TableCursor;
}

namespace tekvora::backup {

/// The program's connection as a restore closes and reopens it: the cursors open on it are closed
/// with it and opened again afterwards (one whose table is gone stays closed).
class ConnectionSession : public StoreSession
{
public:
    ConnectionSession(QString connectionName, QString dataDir);

    void close() override;
    app::Result<> reopen() override;

private:
    QString m_connectionName;
    QString m_dataDir;
    QList<QPointer<db::TableCursor>> m_closedCursors;
};

} // namespace tekvora::backup
