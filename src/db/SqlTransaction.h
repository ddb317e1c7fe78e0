#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::db {

/// A write transaction: it takes the store's write lock when it begins (BEGIN IMMEDIATE), so a second
/// writer waits for the busy time-out instead of failing when it reads first and then writes.
/// Rolls back unless committed, so every early return leaves the store as it was. Readers need no
/// transaction: they never wait for a writer.
class SqlTransaction
{
public:
    explicit SqlTransaction(QSqlDatabase &db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    /// The store's message when beginning or committing failed.
    const QString &errorText() const { return m_error; }

private:
    QSqlDatabase &m_db;
    bool m_active = false;
    QString m_error;
};

/// Runs `work` (returning an app::Result) in one transaction, committed only when it succeeds: a
/// transaction that cannot begin runs nothing, a failed step leaves the store as it was. `describe`
/// turns the store's message into the caller's German text.
template<typename Work, typename Describe>
auto inTransaction(QSqlDatabase &db, Work work, Describe describe) -> decltype(work())
{
    SqlTransaction transaction(db);
    if (!transaction.isActive())
        return app::failure(describe(transaction.errorText()));
    auto result = work();
    if (result && !transaction.commit())
        return app::failure(describe(transaction.errorText()));
    return result;
}

} // namespace tekvora::db
