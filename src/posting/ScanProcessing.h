#pragma once

#include "posting/ScanInterpreter.h"
#include "scanner/ScanFileLock.h"
#include "scanner/StandardNumbers.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::posting {

struct ScanProcessingRequest
{
    QSqlDatabase db;
    QString scanFile; ///< "Scanimp.txt" in the scanner directory
    scanner::StandardNumbers standards;
    QDateTime now;                                 ///< stamps the archive name and the record of the processed file
    int lockWaitMs = scanner::kScanFileLockWaitMs; ///< how long to wait for another copy working on the file
};

/// What the processing dialog shows afterwards. The run goes on past some failures (a scanner not
/// registered yet, an archive that could not be renamed), so it answers with all of them, in order; the
/// caller shows them as errors, then the notes.
struct ScanProcessingResult
{
    QStringList listing;  ///< the file's lines, the header, the rule, one line per saved record, the rule
    QString deviceId;     ///< the scanner id padded to 8 digits ("Geräte-ID")
    int barcodeCount = 0; ///< "Barcodes"
    int recordCount = 0;  ///< "Datensätze": records saved
    bool saved = false;   ///< records saved and `SV_LetzterScan` stored
    QString archiveFile;  ///< the file's new name when it was archived
    QStringList problems; ///< what failed, in order
    QStringList notes;    ///< the closing information, in order
    /// Saved and archived: the whole run succeeded.
    bool ok() const { return saved && !archiveFile.isEmpty(); }
};

/// "Import verarbeiten": interprets the scan file, saves its records into `Scanimp`, remembers the
/// last scan line for the scanner and archives the file as "Sc<id>_<stamp>.SOF". A file is imported
/// once: its size and SHA-256 are recorded with its records, and the same bytes again are refused
/// and archived. One copy at a time works on a scan file. Scans of a scanner not registered yet stay
/// behind as the new scan file. Only the question whether to discard a useless file goes to `prompt`.
ScanProcessingResult processScanFile(const ScanProcessingRequest &request, app::UserPrompt &prompt);

} // namespace tekvora::posting
