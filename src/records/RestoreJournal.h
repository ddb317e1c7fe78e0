#pragma once

#include "app/Result.h"
#include "records/CorrectionSession.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::records {

/// The table the journal names for a restore, which replaced every record at once.
inline const QString kRestoreTable = QStringLiteral("Datensicherung");

/// Journals a restore into the restored store `db`, so that its journal tells from then on that its data came
/// back from `archive`; `replacedBy` is the automatic backup that keeps the data the restore replaced (empty when
/// there were none). One transaction.
app::Result<> journalRestore(QSqlDatabase db, const CorrectionOrigin &origin, const QString &archive,
                             const QString &replacedBy);

} // namespace tekvora::records
