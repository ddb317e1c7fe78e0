#pragma once

#include "app/Result.h"
#include "records/CorrectionSession.h"

#include <QSqlDatabase>
#include <QVariant>
#include <QVariantMap>

namespace tekvora::posting {

/// Saves hand corrections of a raw scan record (field -> value, as the posting dialog's grid holds
/// them) in one transaction with their journal rows: start and end to the whole minute, the duration
/// as posting stores it. Refused in a closed month; on failure the record and the journal stay as they were.
app::Result<void> saveScanCorrection(QSqlDatabase db, const QVariant &recordId, QVariantMap changes,
                                     const records::CorrectionOrigin &origin);
/// Deletes a raw scan record in one transaction with its journal rows.
app::Result<void> deleteScanRecord(QSqlDatabase db, const QVariant &recordId, const records::CorrectionOrigin &origin);
/// Deletes the raw scan records matching `where` (every one for "1 = 1") with their journal rows in one transaction.
app::Result<void> deleteScanRecords(QSqlDatabase db, const QString &where, const QVariantList &values,
                                    const records::CorrectionOrigin &origin);

/// "Dauer neu berechnen": the hours from a stored start to a stored end by their times of day (across
/// midnight when the end is earlier), as posting stores them.
double recalculatedDuration(const QVariant &storedStart, const QVariant &storedEnd);

} // namespace tekvora::posting
