#pragma once

#include "app/Result.h"
#include "imex/ImportKind.h"

#include <QSqlDatabase>
#include <QStringList>

namespace tekvora::imex {

/// How many existing records the import's question lists by number and name.
inline constexpr int kListedChanges = 5;

/// What merging the staged rows would do to the kind's table, told before it is done.
struct MergePreview
{
    qint64 found = 0;         ///< staged rows
    qint64 added = 0;         ///< records the merge appends: each row without a key, each new key once
    qint64 changed = 0;       ///< existing records whose values the merge changes
    qint64 unchanged = 0;     ///< existing records the merge finds and leaves as they are
    QStringList firstChanged; ///< "4711 Rathaus Musterstadt", the first kListedChanges in line order
};

/// Compares the staging rows with the target as the merge will write them: a row finds the record with its
/// key (the lowest internal key among equals), and a value changes a record when it is not null and differs
/// from the stored one.
app::Result<MergePreview> previewMerge(ImportKind kind, QSqlDatabase db);

} // namespace tekvora::imex
