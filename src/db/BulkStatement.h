#pragma once

#include "app/Result.h"
#include "db/StoredRow.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <vector>

struct sqlite3_stmt;

namespace tekvora::db {

/// One prepared statement straight on the store's handle, for loops over many thousands of rows
/// (saving a scan run, posting, bulk loads). Binding through QSqlQuery costs more than the insert
/// itself; here a row costs what SQLite needs. Runs inside the caller's transaction. After exec() of a query
/// it is the current row of the result.
class BulkStatement : public StoredRow
{
public:
    BulkStatement() = default;
    /// Prepares at once; a failed prepare comes back from exec().
    BulkStatement(QSqlDatabase db, const QString &sql) { (void)prepare(db, sql); }
    ~BulkStatement() override;
    BulkStatement(const BulkStatement &) = delete;
    BulkStatement &operator=(const BulkStatement &) = delete;

    /// Prepares `sql`, one statement in SQLite's own dialect, on the open store; the store's message when
    /// that fails.
    app::Result<> prepare(QSqlDatabase db, const QString &sql);
    bool isValid() const { return m_statement != nullptr; }

    /// Binds the values to the placeholders in order and runs the statement; the store's message when that
    /// fails, or the failed prepare's. Values bind as QSqlQuery would bind them: null strings, dates and
    /// variants as NULL, dates as storage text.
    app::Result<> exec(const QVariantList &values);

    /// After exec() of a query: steps to the next row, the first one the first time; false at the end or on an
    /// error.
    bool next();
    /// After next() returned false: the rows ended, or the store's message of the step that failed.
    app::Result<> finished() const;
    /// Whether the statement stands on a row whose values can be read: after an exec() or next() that found one.
    bool isOnRow() const { return m_onRow; }

    /// The result's columns: their count, names and declared types (empty for an expression).
    int columnCount() const override;
    QString columnName(int column) const;
    QString declaredType(int column) const;

    // The current row's values.
    StorageClass storageClass(int column) const override;
    qint64 integer(int column) const override;
    double real(int column) const override;
    QString text(int column) const override;
    QVariant value(int column) const override;

private:
    bool bind(int position, const QVariant &value);
    /// The store's message of the failed step, kept for finished(); the statement is reset for the next run.
    app::Error failure();

    sqlite3_stmt *m_statement = nullptr;
    QString m_error;       ///< the failed prepare's or step's message; empty while all goes well
    bool m_hasRow = false; ///< exec() stepped onto the first row, which next() has not handed out yet
    bool m_onRow = false;
    std::vector<QByteArray> m_boundTexts;
};

} // namespace tekvora::db
