/*
 * Journals hand changes to records: each changed field becomes one "Korrektur" row with time,
 * user, computer, source and reason. open checks the reason, creates the journal when missing,
 * reads the closed months, finds the next id and prepares the insert. records and record read rows
 * before a change and refuse rows of closed months. journal compares before with after and calls
 * journalField for each differing field; journalField binds the prepared insert and advances the
 * id. Every row of one session carries the time the session was created.
 */
#include "records/CorrectionSession.h"

#include "app/UserPrompt.h"
#include "db/Schema.h"
#include "db/TableCreation.h"
#include "db/SqlQuote.h"
#include "db/StorageValue.h"
#include "platform/AccountName.h"
#include "records/RecordsTexts.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QSysInfo>

namespace tekvora::records {

namespace {

const QString kJournal = QStringLiteral("Korrektur");

app::Error journalError(const QSqlQuery &query)
{
    return app::failure(texts::journalFailed(query.lastError().text()));
}

// Copies each column by name into a map, so journal can compare records field by field.
QVariantMap recordOf(const QSqlQuery &query)
{
    const QSqlRecord fields = query.record();
    QVariantMap values;
    for (int i = 0; i < fields.count(); ++i)
        values.insert(fields.fieldName(i), query.value(i));
    return values;
}

/// Stored values as the journal keeps them: the store's own text, empty for NULL.
QString journalText(const QVariant &value)
{
    // NULL and empty both become empty text. So a change from NULL to '' is not journaled, and a
    // deleted record's fields get an empty new value.
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString CorrectionOrigin::operatingSystemUser()
{
    return platform::accountName();
}

QString CorrectionOrigin::computerName()
{
    return QSysInfo::machineHostName();
}

bool reasonRequired(QSqlDatabase db)
{
    QSqlQuery query(db);
    // Reads the first company record by id. A failed query, no row or a NULL setting all count as
    // required, so a reason is demanded unless the setting is explicitly off.
    if (!query.exec(QStringLiteral("SELECT F_KorrGrundVerlangt FROM Firmen ORDER BY F_ID LIMIT 1")) || !query.next()
        || query.value(0).isNull())
        return true;
    return query.value(0).toBool();
}

QStringList recentReasons(QSqlDatabase db, int count)
{
    QSqlQuery query(db);
    // GROUP BY with ORDER BY MAX(KR_ID) lists each reason once, by its latest use; empty reasons
    // are skipped.
    query.prepare(QStringLiteral("SELECT KR_Grund FROM Korrektur WHERE KR_Grund <> '' GROUP BY KR_Grund "
                                 "ORDER BY MAX(KR_ID) DESC LIMIT ?"));
    query.addBindValue(count);
    QStringList reasons;
    // The query runs only when the journal exists, so a store without one gives an empty list
    // instead of an error.
    if (db::tableExists(kJournal, db) && query.exec())
        while (query.next())
            reasons.append(query.value(0).toString());
    return reasons;
}

std::optional<CorrectionOrigin> askCorrectionOrigin(QSqlDatabase db, app::UserPrompt &prompt, const QString &source)
{
    // Only a cancel yields nothing. An empty answer still becomes an origin, and open decides
    // whether it may stand; user and computer come from the member defaults.
    const std::optional<QString> reason = prompt.askText(texts::reasonQuestion, recentReasons(db));
    if (!reason)
        return std::nullopt;
    CorrectionOrigin origin;
    origin.source = source;
    origin.reason = *reason;
    return origin;
}

// m_db is declared before m_insert, so it is set when m_insert binds to it. m_time is taken once,
// so all rows of a session share one timestamp.
CorrectionSession::CorrectionSession(QSqlDatabase db, CorrectionOrigin origin)
    : m_db(std::move(db)),
      m_origin(std::move(origin)),
      m_insert(m_db),
      m_time(db::dateTimeToStorage(QDateTime::currentDateTime()))
{
}

app::Result<CorrectionSession> CorrectionSession::open(QSqlDatabase db, const CorrectionOrigin &origin, Reason reason)
{
    // Trimming makes a whitespace-only reason count as empty, and the journal stores the trimmed
    // text.
    CorrectionOrigin trimmed = origin;
    trimmed.reason = origin.reason.trimmed();
    if (trimmed.reason.isEmpty() && reason == Reason::AsCompanyAsks && reasonRequired(db))
        return app::failure(texts::reasonMissing);
    if (app::Result<> created = db::createTableWhenMissing(kJournal, db); !created)
        return app::failure(texts::journalFailed(created.errorText()));
    app::Result<ClosedMonths> closed = ClosedMonths::read(db);
    if (!closed)
        return closed.error();
    CorrectionSession session(db, trimmed);
    session.m_closed = std::move(closed).value();
    QSqlQuery query(db);
    // The next id is the highest existing id plus one, or 1 for an empty journal. It is read
    // inside the caller's transaction and then counted up locally for each row.
    if (!query.exec(QStringLiteral("SELECT COALESCE(MAX(KR_ID), 0) + 1 FROM Korrektur")) || !query.next())
        return journalError(query);
    session.m_nextId = query.value(0).toLongLong();
    if (!session.m_insert.prepare(QStringLiteral(
            "INSERT INTO Korrektur (KR_ID, KR_Zeit, KR_Benutzer, KR_Rechner, KR_Quelle, KR_Tabelle, "
            "KR_Schluessel, KR_Feld, KR_Alt, KR_Neu, KR_Grund) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return journalError(session.m_insert);
    return session;
}

app::Result<QList<QVariantMap>> CorrectionSession::records(const QString &table, const QString &where,
                                                           const QVariantList &values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // `where` is inserted as is, and `values` bind to its ? placeholders in order. Only the table
    // name is quoted.
    if (!query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(db::quoteIdentifier(table), where)))
        return app::failure(query.lastError().text());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return app::failure(query.lastError().text());
    QList<QVariantMap> found;
    while (query.next())
        found.append(recordOf(query));
    // One record in a closed month refuses the whole set, before the caller changes anything.
    if (app::Result<> open = m_closed.refuseChange(table, found); !open)
        return open.error();
    return found;
}

app::Result<QVariantMap> CorrectionSession::record(const QString &table, const QVariant &key)
{
    app::Result<QList<QVariantMap>> found = records(table, keyField() + QStringLiteral(" = ?"), {key});
    if (!found)
        return found.error();
    // No match gives an empty map rather than a failure; several matches give the first.
    return found.value().isEmpty() ? QVariantMap() : found.value().constFirst();
}

app::Result<> CorrectionSession::journal(const QString &table, const QVariantMap &before, const QVariantMap &after)
{
    // For a deletion `after` is empty and has no month field, so this check passes.
    if (app::Result<> open = m_closed.refuseChange(table, {after}); !open)
        return open;
    // Only the fields of the non-empty map are visited, preferring `after`. The key is taken from
    // that same map.
    const QVariantMap &fields = after.isEmpty() ? before : after;
    const QVariant key = fields.value(keyField());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QVariant oldValue = before.value(it.key());
        const QVariant newValue = after.value(it.key());
        if (journalText(oldValue) == journalText(newValue))
            continue;
        if (app::Result<> written = journalField(table, key, it.key(), oldValue, newValue); !written)
            return written;
    }
    return {};
}

app::Result<> CorrectionSession::journalDeleted(const QString &table, const QList<QVariantMap> &records)
{
    for (const QVariantMap &record : records)
        if (app::Result<> written = journal(table, record, {}); !written)
            return written;
    return {};
}

app::Result<> CorrectionSession::journalField(const QString &table, const QVariant &key, const QString &field,
                                              const QVariant &oldValue, const QVariant &newValue)
{
    // Values bind by position in the insert's column order. A failed exec leaves m_nextId
    // unchanged, so the next row reuses that id.
    int position = 0;
    for (const QVariant &value :
         {QVariant(m_nextId), QVariant(m_time), QVariant(m_origin.user), QVariant(m_origin.computer),
          QVariant(m_origin.source), QVariant(table), key, QVariant(field), QVariant(journalText(oldValue)),
          QVariant(journalText(newValue)), QVariant(m_origin.reason)})
        m_insert.bindValue(position++, value);
    if (!m_insert.exec())
        return journalError(m_insert);
    ++m_nextId;
    return {};
}

} // namespace tekvora::records
