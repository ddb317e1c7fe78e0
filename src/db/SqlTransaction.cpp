#include "db/SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::db {

SqlTransaction::SqlTransaction(QSqlDatabase &db) : m_db(db)
{
    QSqlQuery begin(db);
    m_active = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!m_active)
        m_error = begin.lastError().text();
}

SqlTransaction::~SqlTransaction()
{
    if (m_active)
        m_db.rollback();
}

bool SqlTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = !m_db.commit();
    if (m_active)
        m_error = m_db.lastError().text();
    return !m_active;
}

} // namespace tekvora::db
