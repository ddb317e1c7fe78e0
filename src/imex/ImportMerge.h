#pragma once

#include "app/Result.h"
#include "app/UserPrompt.h"
#include "db/Schema.h"
#include "imex/ImportKind.h"

#include <QSqlDatabase>

namespace tekvora::imex {

class ImportProgress;

struct MergeOutcome
{
    qint64 transferred = 0;
    bool stopped = false; ///< the user stopped it, or a row's failure ended it
    bool refused = false; ///< the user said No to the rows found: nothing was merged
};

/// Merges the staging rows into the kind's table in line order: a row whose key number exists in the table
/// (among all its rows) updates that row, any other row (an empty key too) is appended with the highest
/// internal key plus 1. Only the fields the kind merges are written, never the internal key, and a null
/// staging value keeps the existing one. Asks before it starts and on a failing row; one transaction, committed
/// at the end or when stopped, and rolled back when a staging row cannot be read. A failure merged nothing.
app::Result<MergeOutcome> mergeStagedRows(ImportKind kind, QSqlDatabase db, app::UserPrompt &prompt,
                                          ImportProgress &progress);

} // namespace tekvora::imex
