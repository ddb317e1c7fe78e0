#include "posting/ScanCorrections.h"

#include "app/Durations.h"
#include "db/RecordWrites.h"
#include "db/StorageValue.h"
#include "posting/ScanStorage.h"

namespace tekvora::posting {

namespace {

db::RecordKey scanRecord(const QVariant &recordId)
{
    return {QStringLiteral("Scanimp"), QStringLiteral("SC_ID"), recordId};
}

QVariant toTheMinute(const QVariant &stored)
{
    return scanMinuteToStorage(scanMinuteFromStorage(db::toStorage(stored)));
}

} // namespace

app::Result<void> saveScanCorrection(QSqlDatabase db, const QVariant &recordId, QVariantMap changes)
{
    for (const char *field : {"SC_StartTime", "SC_EndTime"}) {
        const auto time = changes.find(QLatin1String(field));
        if (time != changes.end())
            *time = toTheMinute(*time);
    }
    const auto hours = changes.find(QStringLiteral("SC_Dauer"));
    if (hours != changes.end())
        *hours = hoursToStorage(hours->toDouble());
    return db::updateRecord(std::move(db), scanRecord(recordId), changes);
}

app::Result<void> deleteScanRecord(QSqlDatabase db, const QVariant &recordId)
{
    return db::deleteRecord(std::move(db), scanRecord(recordId));
}

double recalculatedDuration(const QVariant &storedStart, const QVariant &storedEnd)
{
    const QTime start = fromScanMinute(scanMinuteFromStorage(storedStart)).time();
    const QTime end = fromScanMinute(scanMinuteFromStorage(storedEnd)).time();
    return hoursToStorage(app::spanHours(end, start));
}

} // namespace tekvora::posting
