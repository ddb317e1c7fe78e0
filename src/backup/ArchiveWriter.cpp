/*
 * Writes an archive under a temporary path: header, a first directory, then each file as its own
 * zlib block, then the directory again with final positions and sizes, and finally renames it into
 * place. Files are read in chunks submitted to DeflateWorkers; their futures queue in m_pending
 * and drainFront consumes them strictly in submission order, so blocks land contiguously in file
 * order. Each written piece also passes through m_verifier, which checks it against the chunk's
 * input. BlockState carries the running checksum, size and start offset of the block being
 * written.
 */
#include "backup/ArchiveWriter.h"

#include "app/AppTexts.h"
#include "app/FileSync.h"
#include "app/FileUtils.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/BackupCodes.h"
#include "backup/BackupLeftovers.h"
#include "backup/BackupTexts.h"
#include "backup/ParallelDeflate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <deque>
#include <memory>

namespace tekvora::backup {

namespace {

struct PendingChunk
{
    // Index into m_table of the file this chunk belongs to.
    int entry = 0;
    // first makes drainFront open a block with the zlib header; last makes it write the trailer
    // and fill in the entry.
    bool first = false;
    bool last = false;
    QByteArray input;
    // Set just after construction; get() in drainFront waits for the worker.
    std::future<DeflatedChunk> deflated;
};

// The state of one file's block while its chunks come back from the workers.
struct BlockState
{
    // Adler-32 of no data is 1, so each block starts from it.
    quint32 adler = 1;
    qint64 size = 0;
    // File offset where the block's zlib header begins; it becomes entry.position.
    qint64 start = 0;
};

class ArchiveWriter
{
public:
    ArchiveWriter(const QString &path, const ArchiveContent &content, app::UserPrompt &prompt,
                  app::ProgressSink &progress, ArchiveWriteObserver *observer)
        : m_path(path),
          m_content(content),
          m_prompt(prompt),
          m_progress(progress),
          m_observer(observer),
          m_file(temporaryArchivePath(path))
    {
        // The table starts as the scanned entries so a directory can be written before any
        // positions are known.
        for (const ScannedFile &file : content.files)
            m_table << file.entry;
    }

    app::Result<TDsTable> write()
    {
        app::Result<TDsTable> result = writeAll();
        // On any failure the partial temporary file is closed and deleted, so no half archive
        // remains.
        if (!result) {
            m_file.close();
            QFile::remove(m_file.fileName());
        }
        return result;
    }

private:
    app::Result<TDsTable> writeAll()
    {
        // Only an existing archive prompts; declining reports CreateArchive.
        if (QFileInfo::exists(m_path) && !app::confirmWritable(m_prompt, m_path))
            return writeFailure(WriteFailure::CreateArchive);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return writeFailure(WriteFailure::CreateArchive);
        // The lock tells removeBackupLeftovers that this temporary file belongs to a running
        // backup and must not be deleted.
        m_inUse = std::make_unique<InUseMark>(m_file.fileName());
        ArchiveHeader header = m_content.header;
        header.entryCount = qint32(m_table.size());
        if (!put(encodeHeader(header)))
            return writeFailure(WriteFailure::WriteHeader);
        // This first directory holds the scanned sizes without positions and reserves the space
        // rewritten at the end.
        if (!put(encodeDirectory(m_table)))
            return writeFailure(WriteFailure::WriteDirectory);

        // Progress counts uncompressed bytes, the same unit as m_done.
        qint64 total = 0;
        for (const ScannedFile &file : m_content.files)
            total += file.entry.size;
        m_progress.setRange(0, total);
        try {
            // Queuing drains the oldest chunks whenever too many are in flight; the loop below
            // drains the rest in order.
            for (int i = 0; i < m_table.size(); ++i)
                if (const app::Result<> queued = queueFile(i); !queued)
                    return queued.error();
            while (!m_pending.empty())
                if (const app::Result<> drained = drainFront(); !drained)
                    return drained.error();
        } catch (const std::bad_alloc &) {
            // Running out of memory while reading or queueing is reported as MemoryRead.
            return writeFailure(WriteFailure::MemoryRead);
        }

        // Overwrites the first directory, which starts right after the header, now with positions
        // and sizes.
        if (!m_file.seek(kHeaderSize) || !put(encodeDirectory(m_table)))
            return writeFailure(WriteFailure::WriteDirectory);
        // Syncing before the rename keeps the complete contents on disk before the final name
        // appears.
        if (!app::syncFile(m_file) || !app::closeBinFile(m_file) || !replaceFinal())
            return writeFailure(WriteFailure::WriteArchive, texts::archiveNotWritten(m_path));
        return m_table;
    }

    app::Result<> queueFile(int index)
    {
        // Reported before the source is opened, so the observer also hears of a file that then
        // fails.
        if (m_observer)
            m_observer->fileStarted(index);
        const QString source = m_content.files.at(index).sourcePath;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return writeFailure(WriteFailure::OpenSource, app::texts::fileNotOpened(source));
        // Each job gets the chunk before it as well as its own; the first job gets an empty one.
        QByteArray previous;
        qint64 read = 0;
        for (bool first = true;; first = false) {
            QByteArray input = in.read(kDeflateChunkSize);
            read += input.size();
            // read caps a file's total at kMaxFieldValue; a longer file fails as unreadable.
            if (in.error() != QFileDevice::NoError || read > kMaxFieldValue)
                return writeFailure(WriteFailure::ReadSource, texts::sourceNotRead(source));
            // Every file yields at least one chunk: an empty file gives one empty last chunk; a
            // file of exactly two chunk sizes ends on its second read, where atEnd is already
            // true.
            const bool last = in.atEnd() || input.size() < kDeflateChunkSize;
            PendingChunk chunk{index, first, last, input, {}};
            // Captured by value, so each worker keeps its own copies while the loop reuses the
            // variables.
            chunk.deflated = m_workers.submit([previous, input, last] { return deflateChunk(previous, input, last); });
            m_pending.push_back(std::move(chunk));
            // A few chunks per core in flight keep the cores busy and the memory small.
            while (m_pending.size() > size_t(2 * m_workers.threadCount() + 1))
                if (const app::Result<> drained = drainFront(); !drained)
                    return drained;
            // The file's chunks may still be queued; they are written later, in order, by
            // drainFront.
            if (last)
                return {};
            previous = input;
        }
    }

    app::Result<> drainFront()
    {
        // Always the oldest chunk, so one block's pieces never interleave with another's.
        PendingChunk chunk = std::move(m_pending.front());
        m_pending.pop_front();
        const DeflatedChunk deflated = chunk.deflated.get();
        if (!deflated.ok) {
            return writeFailure(WriteFailure::MemoryRead);
        }
        TDsFileEntry &entry = m_table[chunk.entry];
        if (chunk.first) {
            // The block starts where the file pointer stands before its header is written.
            m_block = BlockState{1, 0, m_file.pos()};
            m_verifier.reset();
            if (!putBlockPiece(zlibHeader(), {}, false))
                return blockFailure(chunk.entry);
        }
        if (!putBlockPiece(deflated.data, chunk.input, false))
            return blockFailure(chunk.entry);
        // Joins the chunk's checksum to the running one by the chunk's length, giving the whole
        // file's checksum without rereading it.
        m_block.adler = combineAdler(m_block.adler, deflated.adler, chunk.input.size());
        m_block.size += chunk.input.size();
        m_done += chunk.input.size();
        if (chunk.last) {
            if (!putBlockPiece(zlibTrailer(m_block.adler), {}, true))
                return blockFailure(chunk.entry);
            const qint64 end = m_file.pos();
            // The end offset must still fit the entry's fields.
            if (end > kMaxFieldValue)
                return writeFailure(WriteFailure::WriteArchive, texts::archiveTooLarge(m_path));
            entry.position = qint32(m_block.start);
            entry.size = qint32(m_block.size);
            // The compressed size includes the zlib header and trailer.
            entry.compressedSize = qint32(end - m_block.start);
            m_compressedTotal += entry.compressedSize;
            if (m_observer)
                m_observer->fileWritten(chunk.entry, entry, m_compressedTotal);
        }
        m_progress.setValue(m_done);
        return {};
    }

    // Writes a piece of the current block, then expands it to check it gives `expected`.
    bool putBlockPiece(const QByteArray &piece, QByteArrayView expected, bool last)
    {
        // Remembered so blockFailure can tell a write error from a failed check.
        m_pieceWritten = put(piece);
        return m_pieceWritten && m_verifier.feed(piece, expected, last);
    }

    app::Result<> blockFailure(int index)
    {
        if (!m_pieceWritten)
            return writeFailure(WriteFailure::WriteArchive, texts::archiveNotWritten(m_path));
        return writeFailure(WriteFailure::WriteArchive, texts::blockNotVerified(m_content.files.at(index).sourcePath));
    }

    // A short write counts as failure.
    bool put(const QByteArray &bytes) { return m_file.write(bytes) == bytes.size(); }

    bool replaceFinal()
    {
        const QByteArray from = QFile::encodeName(m_file.fileName());
        const QByteArray to = QFile::encodeName(m_path);
        // On POSIX, rename replaces an existing archive in one step; syncing the directory makes
        // the rename last.
        return std::rename(from.constData(), to.constData()) == 0 && app::syncDirectory(QFileInfo(m_path).path());
    }

    QString m_path;
    const ArchiveContent &m_content;
    app::UserPrompt &m_prompt;
    app::ProgressSink &m_progress;
    ArchiveWriteObserver *m_observer;
    QFile m_file;
    std::unique_ptr<InUseMark> m_inUse; ///< tells other copies the unfinished archive is not left over
    TDsTable m_table;
    DeflateWorkers m_workers;
    StreamVerifier m_verifier;
    std::deque<PendingChunk> m_pending;
    BlockState m_block;
    bool m_pieceWritten = true;
    qint64 m_done = 0;
    qint64 m_compressedTotal = 0;
};

} // namespace

// For "dir/name" this gives "dir/.name.part".
QString temporaryArchivePath(const QString &path)
{
    const QFileInfo info(path);
    return QDir(info.path()).filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".part"));
}

app::Result<TDsTable> writeArchive(const QString &path, const ArchiveContent &content, app::UserPrompt &prompt,
                                   app::ProgressSink &progress, ArchiveWriteObserver *observer)
{
    ArchiveWriter writer(path, content, prompt, progress, observer);
    return writer.write();
}

} // namespace tekvora::backup
