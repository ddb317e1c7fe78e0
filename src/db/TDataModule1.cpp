/*
 * Holds six table cursors on the main connection and manages their shared database around a
 * restore. create() runs first: it remembers the data directory, opens the main database, starts
 * the session marker and sets each cursor's filter, index or limit while the cursors are still
 * closed. closeAll() remembers which cursors were open, closes them and then the connection.
 * reopenAll() opens the connection again from the remembered directory and reopens only those
 * cursors. connectedUsers() reads from the same remembered directory.
 */
#include "db/TDataModule1.h"

#include "db/Database.h"
#include "db/SessionMarker.h"

namespace tekvora::db {

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent),
      TabPersonal(new TableCursor(QStringLiteral("Personal.DB"), kConnectionName, this)),
      TabObjekt(new TableCursor(QStringLiteral("Objekte.DB"), kConnectionName, this)),
      TabTaetig(new TableCursor(QStringLiteral("Taetig.DB"), kConnectionName, this)),
      TabFirmen(new TableCursor(QStringLiteral("Firmen.DB"), kConnectionName, this)),
      TabAusfInterv(new TableCursor(QStringLiteral("AusfIV.DB"), kConnectionName, this)),
      TabBanken(new TableCursor(QStringLiteral("Banken.DB"), kConnectionName, this))
{
    TabPersonal->setObjectName(QStringLiteral("TabPersonal"));
    TabObjekt->setObjectName(QStringLiteral("TabObjekt"));
    TabTaetig->setObjectName(QStringLiteral("TabTaetig"));
    TabFirmen->setObjectName(QStringLiteral("TabFirmen"));
    TabAusfInterv->setObjectName(QStringLiteral("TabAusfInterv"));
    TabBanken->setObjectName(QStringLiteral("TabBanken"));
}

TDataModule1::~TDataModule1()
{
    closeDatabase(kConnectionName);
}

bool TDataModule1::create(const QString &dataDir, app::UserPrompt &prompt)
{
    // Kept even when opening fails, so reopenAll and connectedUsers always use the directory of
    // the last create call.
    m_dataDir = dataDir;
    if (!openMainDatabase(dataDir, prompt))
        return false;
    // Only made once the database is open; a failed create returns without a session marker.
    m_session = std::make_unique<SessionMarker>(dataDir);
    // The cursors are still closed here, so the filter is only stored and takes effect when a
    // cursor opens.
    TabPersonal->setFilter(QStringLiteral("P_Aktiv='true'"));
    TabObjekt->setIndexName(QStringLiteral("O_INr"));
    TabObjekt->setMaximum(QStringLiteral("O_Nr"), 999999);
    TabTaetig->setIndexName(QStringLiteral("I_TNr"));
    return true;
}

void TDataModule1::closeAllCursors()
{
    // Takes every registered cursor open on this connection, not only the six members, so other
    // cursors on the main store are closed and reopened too.
    for (TableCursor *cursor : TableCursor::openCursors(kConnectionName)) {
        m_closedCursors.append(cursor);
        cursor->close();
    }
}

void TDataModule1::reopenCursors()
{
    // A QPointer turns null when its cursor is deleted between closing and reopening, so deleted
    // cursors are skipped.
    for (const QPointer<TableCursor> &cursor : std::as_const(m_closedCursors))
        if (cursor)
            cursor->open(); // a table that is gone stays closed
    // Cleared so the next close and reopen starts with an empty list.
    m_closedCursors.clear();
}

void TDataModule1::closeAll()
{
    // The cursors are listed while they are still marked open; only after that is the connection
    // closed.
    closeAllCursors();
    closeDatabase(kConnectionName);
}

bool TDataModule1::reopenAll(QString *error)
{
    const DbResult result = openDatabase(kConnectionName, m_dataDir);
    // On failure the remembered cursors stay in the list, so a later successful reopenAll still
    // reopens them.
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    reopenCursors();
    return true;
}

int TDataModule1::connectedUsers() const
{
    // The db:: qualifier calls the free function rather than this member of the same name.
    return db::connectedUsers(m_dataDir);
}

} // namespace tekvora::db
