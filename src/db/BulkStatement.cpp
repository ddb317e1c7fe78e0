/*
 * Wraps one sqlite3 prepared statement made on the raw handle of a Qt SQLite connection. prepare()
 * finalises any earlier statement and keeps a failure's message in m_error. exec() resets, rebinds
 * and steps once, so a query's first row is already fetched and next() hands it out before
 * stepping further. Failed binds and steps go through failure(), which keeps the message for
 * finished() and resets the statement. The column accessors read the current row and do not check
 * that one exists.
 */
#include "db/BulkStatement.h"

#include "db/DbTexts.h"
#include "db/StorageValue.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace tekvora::db {

namespace {

sqlite3 *handleOf(const QSqlDatabase &db)
{
    // Only an open connection has a driver handle worth reading. The type name test makes sure it
    // is the SQLite driver's sqlite3* before the cast.
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds a sqlite3*, so constData() points at that pointer.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool isNullValue(const QVariant &value)
{
    // Strings and byte arrays are tested on their own, so a null QString binds as NULL while an
    // empty one stays empty text.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    default:
        return false;
    }
}

} // namespace

app::Result<> BulkStatement::prepare(QSqlDatabase db, const QString &sql)
{
    // Finalising a null pointer does nothing in SQLite, so the first prepare needs no check.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_hasRow = m_onRow = false;
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        m_error = texts::notOpen;
        return app::failure(m_error);
    }
    const QByteArray text = sql.toUtf8();
    const char *rest = nullptr;
    // Passing the byte length means no terminating NUL is needed; rest is set to just past the
    // first statement.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, &rest) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return app::failure(m_error);
    }
    // A second statement would silently not run.
    if (!QByteArrayView(rest, text.constData() + text.size() - rest).trimmed().isEmpty()) {
        // Only whitespace may follow the first statement. For example, "SELECT 1;  " passes, while
        // "SELECT 1; SELECT 2" is refused.
        m_error = texts::oneStatementOnly;
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return app::failure(m_error);
    }
    m_error.clear();
    return {};
}

BulkStatement::~BulkStatement()
{
    sqlite3_finalize(m_statement);
}

app::Result<> BulkStatement::exec(const QVariantList &values)
{
    // With no statement, the kept prepare message is returned, or notOpen when prepare was never
    // called.
    if (!m_statement)
        return app::failure(m_error.isEmpty() ? texts::notOpen : m_error);
    // Resetting and clearing the bindings lets the same statement run again. The texts of the
    // previous run are freed only after the bindings that point into them are gone.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_boundTexts.clear();
    m_hasRow = false;
    m_error.clear();
    // Placeholders count from 1. Placeholders beyond the given values stay NULL after
    // sqlite3_clear_bindings.
    for (int i = 0; i < values.size(); ++i)
        if (!bind(i + 1, values[i]))
            return failure();
    const int result = sqlite3_step(m_statement);
    // For an INSERT the step returns SQLITE_DONE, so one exec completes it. For a query the first
    // row is already fetched.
    m_onRow = m_hasRow = result == SQLITE_ROW;
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        return failure();
    return {};
}

bool BulkStatement::next()
{
    if (!m_statement)
        return false;
    if (m_hasRow) {
        // exec() already stepped onto the first row.
        m_hasRow = false;
        return true;
    }
    const int result = sqlite3_step(m_statement);
    m_onRow = result == SQLITE_ROW;
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        (void)failure();
    return m_onRow;
}

app::Result<> BulkStatement::finished() const
{
    // exec() clears m_error, so this reports only the latest run, or a failed prepare.
    if (!m_error.isEmpty())
        return app::failure(m_error);
    return {};
}

int BulkStatement::columnCount() const
{
    // Gives 0 without a statement. The other accessors need a prepared statement.
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString BulkStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QString BulkStatement::declaredType(int column) const
{
    // SQLite gives no declared type for an expression; fromUtf8 of that gives an empty string.
    return QString::fromUtf8(sqlite3_column_decltype(m_statement, column));
}

StorageClass BulkStatement::storageClass(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return StorageClass::Integer;
    case SQLITE_FLOAT:
        return StorageClass::Real;
    case SQLITE_TEXT:
        return StorageClass::Text;
    case SQLITE_BLOB:
        return StorageClass::Blob;
    default:
        return StorageClass::Null;
    }
}

qint64 BulkStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double BulkStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString BulkStatement::text(int column) const
{
    // sqlite3_column_bytes is called after sqlite3_column_text, so it counts the bytes of the
    // UTF-8 text.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}

QVariant BulkStatement::value(int column) const
{
    switch (storageClass(column)) {
    case StorageClass::Integer:
        return integer(column);
    case StorageClass::Real:
        return real(column);
    case StorageClass::Text:
        return text(column);
    case StorageClass::Blob:
        // The blob is copied into a QByteArray because SQLite's pointer is valid only until the
        // next step or reset.
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case StorageClass::Null:
        break;
    }
    return {};
}

bool BulkStatement::bind(int position, const QVariant &value)
{
    // The null test comes before the type switch, so null strings are not sent to the text branch.
    if (isNullValue(value))
        return sqlite3_bind_null(m_statement, position) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Booleans and the integer types listed bind as 64-bit integers; for example, true binds
        // 1.
        return sqlite3_bind_int64(m_statement, position, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(m_statement, position, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `bytes` goes out of scope on
        // return.
        return sqlite3_bind_blob(m_statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT)
               == SQLITE_OK;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        const QVariant stored = toStorage(value);
        // A date that toStorage turns into null binds NULL. Otherwise the recursion binds the
        // converted storage value.
        return stored.isNull() ? sqlite3_bind_null(m_statement, position) == SQLITE_OK : bind(position, stored);
    }
    default: {
        // The store keeps UTF-8; the text stays ours until the next run, so SQLite need not copy it.
        const QByteArray &text = m_boundTexts.emplace_back(value.toString().toUtf8());
        return sqlite3_bind_text(m_statement, position, text.constData(), int(text.size()), SQLITE_STATIC) == SQLITE_OK;
    }
    }
}

app::Error BulkStatement::failure()
{
    // The message is read from the statement's own connection. The reset readies the next exec,
    // and the statement stays prepared.
    m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    m_onRow = false;
    sqlite3_reset(m_statement);
    return app::failure(m_error);
}

} // namespace tekvora::db
