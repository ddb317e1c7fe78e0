/*
 * Keeps each month's close state in "Monatsabschluss" and changes it through a correction session,
 * so each state change and its journal row commit or roll back together. readMonth reads one
 * month. listMonths collects months from the record tables and the close table. closeMonth and
 * reopenMonth check the current state and hand the new one to storeState.
 */
#include "records/MonthClose.h"

#include "db/Schema.h"
#include "db/StorageValue.h"
#include "db/TableCreation.h"
#include "records/ClosedMonths.h"
#include "records/RecordsTexts.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace tekvora::records {

namespace {

app::Error storeError(const QSqlQuery &query)
{
    return app::failure(query.lastError().text());
}

/// The month's row; an open entry when it has none.
app::Result<MonthEntry> readMonth(QSqlDatabase db, const QDate &month)
{
    // Without the table or a row, the entry carries only the month and the defaults of MonthEntry.
    MonthEntry entry;
    entry.month = month;
    if (!db::tableExists(kMonthTable, db))
        return entry;
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT MA_Zustand, MA_Benutzer, MA_Zeit, MA_Korrekturlauf FROM Monatsabschluss WHERE MA_Monat = ?"));
    query.addBindValue(monthKey(month));
    if (!query.exec())
        return storeError(query);
    if (query.next()) {
        entry.state = MonthState(query.value(0).toInt());
        entry.user = query.value(1).toString();
        entry.at = db::fromStorage(query.value(2), db::FieldType::DateTime).toDateTime();
        entry.correctionRun = query.value(3).toBool();
    }
    return entry;
}

/// Stores the month's new state with who and when and journals the change, in one transaction.
app::Result<> storeState(QSqlDatabase db, const MonthEntry &from, MonthState to, bool correctionRun,
                         const CorrectionOrigin &origin)
{
    // Reason::Optional applies because the callers check the reason themselves. std::identity
    // passes transaction messages through unchanged, and the close table is created inside the
    // transaction.
    return inCorrection(
        db, origin,
        [&](CorrectionSession &session) -> app::Result<> {
            if (app::Result<> created = db::createTableWhenMissing(kMonthTable, db); !created)
                return created;
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO Monatsabschluss (MA_Monat, MA_Zustand, MA_Benutzer, "
                                         "MA_Zeit, MA_Korrekturlauf) VALUES (?, ?, ?, ?, ?)"));
            for (const QVariant &value :
                 {QVariant(monthKey(from.month)), QVariant(int(to)), QVariant(origin.user),
                  QVariant(db::dateTimeToStorage(QDateTime::currentDateTime())), QVariant(correctionRun ? 1 : 0)})
                query.addBindValue(value);
            if (!query.exec())
                return storeError(query);
            // The journal records the states as their texts, keyed by the yyyymm month key.
            return session.journalField(kMonthTable, monthKey(from.month), QStringLiteral("MA_Zustand"),
                                        monthStateText(from.state), monthStateText(to));
        },
        std::identity{}, CorrectionSession::Reason::Optional);
}

} // namespace

QString monthStateText(MonthState state)
{
    switch (state) {
    case MonthState::Open:
        return texts::stateOpen;
    case MonthState::Checked:
        return texts::stateChecked;
    case MonthState::Closed:
        return texts::stateClosed;
    case MonthState::Exported:
        return texts::stateExported;
    }
    // Reached for a stored number outside the enum's cases.
    return {};
}

QDate parseMonth(const QString &text)
{
    // Prefixing day 1 lets a "MM.yyyy" text parse as the first of that month; any other form gives
    // an invalid date.
    return QDate::fromString(QStringLiteral("01.") + text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

app::Result<QList<MonthEntry>> listMonths(QSqlDatabase db)
{
    QStringList sources;
    // Characters 1–4 and 6–7 of the stored start text form the yyyymm key. UNION drops duplicates
    // across the tables, and months are listed newest first.
    for (const QString &table : {QStringLiteral("MdeObj"), QStringLiteral("MdePJ")})
        if (db::tableExists(table, db))
            sources << QStringLiteral("SELECT DISTINCT CAST(substr(%1, 1, 4) || substr(%1, 6, 2) AS INTEGER) FROM %2 "
                                      "WHERE %1 IS NOT NULL")
                           .arg(monthField(table), table);
    if (db::tableExists(kMonthTable, db))
        sources << QStringLiteral("SELECT MA_Monat FROM Monatsabschluss");
    QList<MonthEntry> months;
    if (sources.isEmpty())
        return months;
    QSqlQuery query(db);
    if (!query.exec(sources.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1 DESC")))
        return storeError(query);
    QList<int> keys;
    while (query.next())
        keys << query.value(0).toInt();
    // Each month is read on its own, so a month seen only in records comes back as a default
    // entry.
    for (int key : keys) {
        const app::Result<MonthEntry> entry = readMonth(db, monthOfKey(key));
        if (!entry)
            return entry.error();
        months << entry.value();
    }
    return months;
}

app::Result<> closeMonth(QSqlDatabase db, const QDate &month, const CorrectionOrigin &origin, const CloseCheck &check)
{
    const app::Result<MonthEntry> entry = readMonth(db, month);
    if (!entry)
        return entry.error();
    // The comparison follows enum order, so Closed and Exported are refused and a Checked month
    // may still be closed.
    if (entry.value().state >= MonthState::Closed)
        return app::failure(texts::alreadyClosed(month));
    // The optional check runs before the transaction, and its failure is returned unchanged.
    if (check)
        if (app::Result<> clean = check(db, month); !clean)
            return clean;
    return storeState(db, entry.value(), MonthState::Closed, entry.value().correctionRun, origin);
}

app::Result<> reopenMonth(QSqlDatabase db, const QDate &month, const CorrectionOrigin &origin)
{
    // Reopening needs a reason whatever the company setting says.
    if (origin.reason.trimmed().isEmpty())
        return app::failure(texts::reopenNeedsReason);
    const app::Result<MonthEntry> entry = readMonth(db, month);
    if (!entry)
        return entry.error();
    if (entry.value().state < MonthState::Closed)
        return app::failure(texts::notClosed(month));
    // An exported month, or one already flagged, keeps the correction-run flag when it returns to
    // Open.
    const bool exported = entry.value().state == MonthState::Exported || entry.value().correctionRun;
    return storeState(db, entry.value(), MonthState::Open, exported, origin);
}

} // namespace tekvora::records
