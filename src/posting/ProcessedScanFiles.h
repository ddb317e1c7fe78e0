#pragma once

#include "app/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>

#include <optional>

namespace tekvora::posting {

/// What tells one scan file from another: its size and the SHA-256 of its bytes.
struct ScanFileFingerprint
{
    qint64 size = 0;
    QByteArray sha256;
};

/// A scan file whose records were saved (table `Scanfile`), so the same bytes are never imported twice.
struct ProcessedScanFile
{
    ScanFileFingerprint fingerprint;
    int scannerId = 0; ///< names its archive
    QDateTime processedAt;
    /// Where the lines of a scanner not registered yet begin, which stay to be processed later; 0 when none.
    qint64 restStart = 0;
};

/// The earlier run over the same bytes, if there was one.
app::Result<std::optional<ProcessedScanFile>> findProcessedScanFile(QSqlDatabase db,
                                                                    const ScanFileFingerprint &fingerprint);

/// Records a processed file. Runs inside the caller's transaction, which also saves the file's
/// records, so a crash keeps both or neither; creates the table in a store that lacks it.
app::Result<> recordProcessedScanFile(QSqlDatabase db, const ProcessedScanFile &file);

} // namespace tekvora::posting
