#pragma once

#include "app/Result.h"
#include "stats/StatsPeriod.h"
#include "stats/StatsQuery.h"
#include "stats/StatsViews.h"

#include <QSqlDatabase>

namespace tekvora::stats {

/// Marks the rows a view shows for printing: every row of the view's table gets SC_Seq 0, the rows
/// of `shownRows` (the view's rows with its period and filter) get 1. The accumulated view marks
/// every visit of its shown sites whose tour date lies in the period. All in one transaction: on a
/// failure the marks stay as they were and the German message says which step failed. A view
/// whose table does not exist yet has nothing to mark.
app::Result<void> markRowsForPrint(QSqlDatabase db, StatsView view, const StatsPeriod &period,
                                   const BoundSql &shownRows);

} // namespace tekvora::stats
