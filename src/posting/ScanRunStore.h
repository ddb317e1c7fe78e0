#pragma once

#include "app/Result.h"
#include "posting/ProcessedScanFiles.h"
#include "posting/ScanInterpreter.h"

#include <QSqlDatabase>

#include <optional>

namespace tekvora::posting {

/// Appends the records of one processing run to `Scanimp`, stores its last scan line as the
/// scanner's `SV_LetzterScan` and records the processed file, in one transaction: a failure or
/// crash leaves none of it, so the file can simply be processed again.
app::Result<> saveScanRun(QSqlDatabase db, const Interpretation &run,
                          const std::optional<ProcessedScanFile> &file = std::nullopt);

} // namespace tekvora::posting
