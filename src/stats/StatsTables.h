#pragma once

#include "app/Result.h"
#include "records/CorrectionSession.h"

#include <QDate>
#include <QSqlDatabase>

namespace tekvora::stats {

/// "Alle Datentabellen leeren": deletes the records of the statistics tables MdePJ, MdeObj and MdeTour whose
/// keeping time is over (records::retainedFrom), with their journal rows, in one transaction; a table the store
/// does not have yet is passed over. Refused when one of them belongs to a closed month; on failure nothing
/// is deleted. Returns how many records went.
app::Result<int> emptyStatisticsTables(QSqlDatabase db, const records::CorrectionOrigin &origin, const QDate &today);

} // namespace tekvora::stats
