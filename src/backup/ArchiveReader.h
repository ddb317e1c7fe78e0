#pragma once

#include "app/Result.h"
#include "backup/ArchiveLayout.h"

#include <QFile>

#include <functional>
#include <optional>

namespace tekvora::backup {

/// The header of a file, or nullopt when it cannot be read or lacks the signature: not an archive.
std::optional<ArchiveHeader> readArchiveHeader(const QString &path);

/// The listing test: an archive, and with a wanted version other than 0, of that version.
bool passesListingTest(const ArchiveHeader &header, int wantedVersion);

/// Receives expanded bytes; false stops with a write failure.
using ExpandedSink = std::function<bool(QByteArrayView)>;

/// Reads an archive for restoring or checking: header and directory with sanity checks that
/// refuse absurd counts and sizes, then the blocks one after the other, each expanded in pieces
/// and checked against the size its entry records. Failures carry a RestoreFailure code.
class ArchiveReader
{
public:
    /// Opens the archive and reads header and directory (codes 1 to 3).
    app::Result<> open(const QString &path);

    const ArchiveHeader &header() const { return m_header; }
    const TDsTable &table() const { return m_table; }
    /// Sum of all compressed sizes.
    qint64 compressedTotal() const;

    /// Expands the block of entry `index` into the sink. Blocks lie one after the other behind the
    /// directory; the position field is not consulted. Code 6 when the block cannot be read whole,
    /// 9 when it does not expand to exactly the recorded size, 8 when the sink refuses.
    app::Result<> expand(int index, const ExpandedSink &sink);

private:
    QFile m_file;
    ArchiveHeader m_header;
    TDsTable m_table;
    QList<qint64> m_blockStarts;
};

} // namespace tekvora::backup
