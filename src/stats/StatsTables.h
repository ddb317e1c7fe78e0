#pragma once

#include "app/Result.h"

#include <QSqlDatabase>

namespace tekvora::stats {

/// "Alle Datentabellen leeren": deletes every row of the statistics tables MdePJ, MdeObj and MdeTour in one
/// transaction; a table the store does not have yet is passed over. On failure nothing is deleted.
app::Result<void> emptyStatisticsTables(QSqlDatabase db);

} // namespace tekvora::stats
