#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QVariant>
#include <QVariantMap>

namespace tekvora::posting {

/// Saves hand corrections of a raw scan record (field -> value, as the posting dialog's grid holds
/// them) in one transaction: start and end to the whole minute, the duration as posting stores it.
/// The store's message when it fails; the record stays as it was then.
app::Result<void> saveScanCorrection(QSqlDatabase db, const QVariant &recordId, QVariantMap changes);
/// Deletes a raw scan record in one transaction.
app::Result<void> deleteScanRecord(QSqlDatabase db, const QVariant &recordId);

/// "Dauer neu berechnen": the hours from a stored start to a stored end by their times of day (across
/// midnight when the end is earlier), as posting stores them.
double recalculatedDuration(const QVariant &storedStart, const QVariant &storedEnd);

} // namespace tekvora::posting
