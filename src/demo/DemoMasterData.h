#pragma once

#include "app/Result.h"

#include <QSqlDatabase>

namespace tekvora::demo {

struct DemoCatalog;

/// Writes the demo company into the fresh store `db`, all in one transaction: the company
/// record with its list heading and footer, the activities with their long texts, the staff, the sites with
/// their planned activities, and a registered scanner for every crew.
app::Result<> writeDemoMasterData(QSqlDatabase db, const DemoCatalog &catalog);

/// True when the store holds no site yet, so the demo's master data are still to be written.
bool lacksMasterData(QSqlDatabase db);

} // namespace tekvora::demo
