/*
 * Writes hand corrections and deletions of raw scan records, each inside records::inCorrection, so
 * the change and its journal rows are made together. A correction is normalised first: its times
 * are cut to whole minutes and its hours converted for storage. The record is then read before and
 * after the update, and both states are journaled. Deletions journal the rows they are about to
 * remove, then delete them with the same condition.
 */
#include "posting/ScanCorrections.h"

#include "app/Durations.h"
#include "db/RecordWrites.h"
#include "db/StorageValue.h"
#include "posting/ScanStorage.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace tekvora::posting {

namespace {

const QString kTable = QStringLiteral("Scanimp");

db::RecordKey scanRecord(const QVariant &recordId)
{
    return {kTable, records::CorrectionSession::keyField(), recordId};
}

// The round trip through the scan-minute form drops the seconds, so a start at 07:05:42 is stored
// as 07:05.
QVariant toTheMinute(const QVariant &stored)
{
    return scanMinuteToStorage(scanMinuteFromStorage(db::toStorage(stored)));
}

} // namespace

app::Result<void> saveScanCorrection(QSqlDatabase db, const QVariant &recordId, QVariantMap changes,
                                     const records::CorrectionOrigin &origin)
{
    for (const char *field : {"SC_StartTime", "SC_EndTime"}) {
        const auto time = changes.find(QLatin1String(field));
        if (time != changes.end())
            *time = toTheMinute(*time);
    }
    const auto hours = changes.find(QStringLiteral("SC_Dauer"));
    if (hours != changes.end())
        *hours = hoursToStorage(hours->toDouble());
    // With no changes there is nothing to save and no journal row is written.
    if (changes.isEmpty())
        return {};
    return records::inCorrection(
        db, origin,
        [&](records::CorrectionSession &session) -> app::Result<void> {
            const app::Result<QVariantMap> before = session.record(kTable, recordId);
            // A record that is already gone returns success without a journal row; only a failed
            // read is an error.
            if (!before || before.value().isEmpty()) // a record that is gone changes nothing
                return before ? app::Result<void>() : before.error();
            if (app::Result<void> changed = db::updateRecordInTransaction(db, scanRecord(recordId), changes); !changed)
                return changed;
            const app::Result<QVariantMap> after = session.record(kTable, recordId);
            if (!after)
                return after.error();
            // The after state is read back from the store, so the journal holds what was actually
            // saved.
            return session.journal(kTable, before.value(), after.value());
        },
        std::identity{});
}

app::Result<void> deleteScanRecord(QSqlDatabase db, const QVariant &recordId, const records::CorrectionOrigin &origin)
{
    return deleteScanRecords(db, records::CorrectionSession::keyField() + QStringLiteral(" = ?"), {recordId}, origin);
}

app::Result<void> deleteScanRecords(QSqlDatabase db, const QString &where, const QVariantList &values,
                                    const records::CorrectionOrigin &origin)
{
    return records::inCorrection(
        db, origin,
        [&](records::CorrectionSession &session) -> app::Result<void> {
            // The rows are read with the same condition and values as the delete, inside the same
            // correction, so the journal lists the rows being removed.
            const app::Result<QList<QVariantMap>> going = session.records(kTable, where, values);
            if (!going)
                return going.error();
            if (app::Result<> journaled = session.journalDeleted(kTable, going.value()); !journaled)
                return journaled;
            QSqlQuery remove(db);
            // The condition is spliced into the SQL as text; its ? placeholders are bound in order
            // from values.
            remove.prepare(QStringLiteral("DELETE FROM Scanimp WHERE ") + where);
            for (const QVariant &value : values)
                remove.addBindValue(value);
            if (!remove.exec())
                return app::failure(remove.lastError().text());
            return {};
        },
        std::identity{});
}

double recalculatedDuration(const QVariant &storedStart, const QVariant &storedEnd)
{
    const QTime start = fromScanMinute(scanMinuteFromStorage(storedStart)).time();
    const QTime end = fromScanMinute(scanMinuteFromStorage(storedEnd)).time();
    // Only the times of day count, so an interval from 22:00 to 02:00 yields 4 hours before the
    // storage conversion.
    return hoursToStorage(app::spanHours(end, start));
}

} // namespace tekvora::posting
