/*
 * Reads an archive with zlib. open takes the header and the fixed-size directory entries, and
 * derives each block's start as the end of the directory plus the compressed sizes before it.
 * expand seeks to one block, inflates it in 1 MiB pieces into a sink and checks the result against
 * the entry's recorded size. open must succeed before table, compressedTotal or expand are used.
 */
#include "backup/ArchiveReader.h"

#include "backup/BackupCodes.h"

#include <QFileInfo>

#include <zlib.h>

namespace tekvora::backup {

namespace {

constexpr qint64 kReadPiece = 1024 * 1024;
constexpr qint64 kExpandPiece = 1024 * 1024;

app::Error fail(RestoreFailure code)
{
    return app::failure(restoreFailureText(int(code)), int(code));
}

// An inflate stream that ends itself.
class Inflater
{
public:
    // m_stream is declared first, so it is zeroed (default allocators, no input) before
    // inflateInit sees it; m_open lets the destructor end only a stream that was begun.
    Inflater() : m_open(inflateInit(&m_stream) == Z_OK) {}
    ~Inflater()
    {
        if (m_open)
            inflateEnd(&m_stream);
    }
    // A copy would end the same stream twice.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    bool isOpen() const { return m_open; }
    z_stream &stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_open;
};

} // namespace

std::optional<ArchiveHeader> readArchiveHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeHeader(file.read(kHeaderSize));
}

bool passesListingTest(const ArchiveHeader &header, int wantedVersion)
{
    return wantedVersion == 0 || headerVersionNumber(header) == wantedVersion;
}

app::Result<> ArchiveReader::open(const QString &path)
{
    m_file.setFileName(path);
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        return fail(RestoreFailure::OpenArchive);
    const std::optional<ArchiveHeader> header = decodeHeader(m_file.read(kHeaderSize));
    if (!header)
        return fail(RestoreFailure::ReadHeader);
    m_header = *header;
    // The count must fit the file before anything is allocated for it.
    const qint64 count = m_header.entryCount;
    // A count from a damaged header is bounded by the bytes behind the header before the read
    // allocates for it: with room for exactly 10 entries, a count of 11 fails.
    if (count < 0 || count > (m_file.size() - kHeaderSize) / kEntrySize)
        return fail(RestoreFailure::ReadDirectory);
    const QByteArray directory = m_file.read(count * kEntrySize);
    if (directory.size() != count * kEntrySize)
        return fail(RestoreFailure::ReadDirectory);
    // Blocks lie back to back behind the directory: with compressed sizes 100 and 50, the second
    // block starts 100 bytes after the first.
    qint64 start = kHeaderSize + count * kEntrySize;
    for (qint64 i = 0; i < count; ++i) {
        const std::optional<TDsFileEntry> entry = decodeEntry(directory.constData() + i * kEntrySize);
        // A negative size would move the starts of later blocks backwards.
        if (!entry || entry->size < 0 || entry->compressedSize < 0)
            return fail(RestoreFailure::ReadDirectory);
        m_table << *entry;
        m_blockStarts << start;
        start += entry->compressedSize;
    }
    return {};
}

qint64 ArchiveReader::compressedTotal() const
{
    qint64 total = 0;
    for (const TDsFileEntry &entry : m_table)
        total += entry.compressedSize;
    return total;
}

app::Result<> ArchiveReader::expand(int index, const ExpandedSink &sink)
{
    const TDsFileEntry &entry = m_table.at(index);
    if (m_blockStarts.at(index) + entry.compressedSize > m_file.size() || !m_file.seek(m_blockStarts.at(index)))
        return fail(RestoreFailure::ReadData);
    Inflater inflater;
    if (!inflater.isOpen())
        return fail(RestoreFailure::MemoryRead);
    z_stream &stream = inflater.stream();
    // One buffer serves every inflate call; the sink must take the bytes before the next call
    // overwrites them.
    QByteArray output(kExpandPiece, Qt::Uninitialized);
    qint64 remaining = entry.compressedSize;
    qint64 expanded = 0;
    int status = Z_OK;
    while (remaining > 0 && status != Z_STREAM_END) {
        const QByteArray input = m_file.read(qMin(remaining, kReadPiece));
        if (input.isEmpty())
            return fail(RestoreFailure::ReadData);
        remaining -= input.size();
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = uInt(input.size());
        // Inflate runs again while input remains or the buffer came back full, since more output
        // may still be pending.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = uInt(output.size());
            // Z_BUF_ERROR only means no progress with the current buffers; the next piece of input
            // lets inflate go on.
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return fail(RestoreFailure::Expand);
            const qint64 produced = output.size() - qint64(stream.avail_out);
            expanded += produced;
            // More than recorded is damage; stop before a bogus size fills the disk.
            if (expanded > entry.size)
                return fail(RestoreFailure::Expand);
            if (produced > 0 && !sink(QByteArrayView(output.constData(), produced)))
                return fail(RestoreFailure::WriteFile);
        } while (status == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
        if (status == Z_STREAM_END && (stream.avail_in > 0 || remaining > 0))
            return fail(RestoreFailure::Expand); // bytes behind the end of the stream
    }
    // Also fails when the compressed bytes ran out before the stream ended, and for an entry whose
    // compressed size is 0, since the loop never runs.
    if (status != Z_STREAM_END || expanded != entry.size)
        return fail(RestoreFailure::Expand);
    return {};
}

} // namespace tekvora::backup
