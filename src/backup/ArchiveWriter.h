#pragma once

#include "app/Result.h"
#include "backup/ArchiveLayout.h"
#include "backup/ArchiveScan.h"

namespace tekvora::app {
class ProgressSink;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::backup {

/// Told, in file order, how writing goes; the backup dialog fills its grid from it.
class ArchiveWriteObserver
{
public:
    virtual ~ArchiveWriteObserver() = default;
    /// File `index` goes to the compressor.
    virtual void fileStarted(int index) = 0;
    /// File `index` is written; `total` is the sum of the compressed sizes so far.
    virtual void fileWritten(int index, const TDsFileEntry &entry, qint64 total) = 0;
};

/// What goes into an archive: the header (its count is filled in) and the files in order.
struct ArchiveContent
{
    ArchiveHeader header;
    QList<ScannedFile> files;
};

/// Writes the archive: header, directory, one level-9 zlib block per file compressed on every core,
/// the directory again with positions and sizes. Each block is expanded again and compared with the
/// file before it counts. The archive is written under a hidden temporary name and renamed when
/// complete, so a failed run leaves nothing that looks like an archive. Failures carry a
/// WriteFailure code and the whole report as text, with the file that failed where one did. The
/// prompt is asked before a write-protected archive is replaced.
app::Result<TDsTable> writeArchive(const QString &path, const ArchiveContent &content, app::UserPrompt &prompt,
                                   app::ProgressSink &progress, ArchiveWriteObserver *observer = nullptr);

/// The hidden name an archive is written under until it is complete.
QString temporaryArchivePath(const QString &path);

} // namespace tekvora::backup
