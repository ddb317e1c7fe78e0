/*
 * Begins a write transaction with BEGIN IMMEDIATE and keeps its outcome in m_begun; the destructor
 * rolls back while m_active is still set, which only a successful commit() clears.
 */
#include "db/SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::db {

SqlTransaction::SqlTransaction(QSqlDatabase &db) : m_db(db)
{
    QSqlQuery begin(db);
    m_active = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!m_active)
        m_begun = app::failure(begin.lastError().text());
}

SqlTransaction::~SqlTransaction()
{
    if (m_active)
        m_db.rollback();
}

app::Result<> SqlTransaction::commit()
{
    if (!m_active)
        return m_begun.ok() ? app::failure(QString()) : m_begun;
    // A failed commit leaves m_active set, so the destructor still rolls the transaction back.
    if (!m_db.commit())
        return app::failure(m_db.lastError().text());
    m_active = false;
    return {};
}

} // namespace tekvora::db
