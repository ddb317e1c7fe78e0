#pragma once

#include "app/Result.h"
#include "db/Schema.h"
#include "imex/ImportDefinition.h"

#include <QSqlDatabase>
#include <QStringList>

namespace tekvora::imex {

class ImportProgress;

/// The staging table's name in the store.
inline const QString kStagingTable = QStringLiteral("Temp");

/// Creates the staging table anew: the target's fields in its order, keyed on the target's first index.
app::Result<> createStagingTable(const db::TableDef &target, QSqlDatabase db);

/// The column (0-based) of the data file feeding each mapped field, -1 for a constant; fields whose column
/// the header lacks are left out.
QHash<QString, int> mappedColumns(const ImportDefinition &definition, const QStringList &header);

enum class StagingEnd { Complete, Cancelled };

/// Appends a staging row for every non-empty line after the header: the first field takes the line number
/// (1 for the line after the header), the mapped fields their converted values, in one transaction.
/// Cancelled when the user asks for it; a row that cannot be stored (a value beyond its field's range, the
/// store's refusal) fails with a message naming its line. Nothing is staged then.
app::Result<StagingEnd> stageRows(const db::TableDef &target, const ImportDefinition &definition,
                                  const QHash<QString, int> &columns, const QStringList &lines, QSqlDatabase db,
                                  ImportProgress &progress);

} // namespace tekvora::imex
