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

    /// Whether the transaction began, or the store's reason why not. A writer returns on a failure
    /// before its first statement, which would otherwise run outside any transaction.
    const app::Result<> &begun() const { return m_begun; }
    /// Commits, or answers the store's reason; a failed commit rolls back.
    app::Result<> commit();

private:
    QSqlDatabase &m_db;
    app::Result<> m_begun;
    bool m_active = false;
};

/// Runs `work` (returning an app::Result) in one transaction, committed only when it succeeds: a
/// transaction that cannot begin runs nothing, a failed step leaves the store as it was. `describe`
/// turns the store's message into the caller's German text.
template<typename Work, typename Describe>
auto inTransaction(QSqlDatabase &db, Work work, Describe describe) -> decltype(work())
{
    SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return app::failure(describe(begun.errorText()));
    auto result = work();
    if (!result)
        return result;
    if (const app::Result<> committed = transaction.commit(); !committed)
        return app::failure(describe(committed.errorText()));
    return result;
}

} // namespace tekvora::db
