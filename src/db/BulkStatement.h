#pragma once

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
    BulkStatement(QSqlDatabase db, const QString &sql) { prepare(db, sql); }
    ~BulkStatement() override;
    BulkStatement(const BulkStatement &) = delete;
    BulkStatement &operator=(const BulkStatement &) = delete;

    /// Prepares `sql`, one statement in SQLite's own dialect, on the open store; false with lastError().
    bool prepare(QSqlDatabase db, const QString &sql);
    bool isValid() const { return m_statement != nullptr; }
    /// The store's message of the failed prepare or run.
    QString lastError() const { return m_error; }

    /// Binds the values to the placeholders in order and runs the statement; false with lastError().
    /// Values bind as QSqlQuery would bind them: null strings, dates and variants as NULL, dates as storage text.
    bool exec(const QVariantList &values);

    /// After exec() of a query: steps to the next row, the first one the first time; false at the end or on an
    /// error, with lastError() then.
    bool next();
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
    bool fail();

    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
    bool m_hasRow = false; ///< exec() stepped onto the first row, which next() has not handed out yet
    bool m_onRow = false;
    std::vector<QByteArray> m_boundTexts;
};

} // namespace tekvora::db
