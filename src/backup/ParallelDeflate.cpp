/*
 * Provides the pieces of a zlib stream that is compressed in chunks on worker threads, plus a
 * check of the result. deflateChunk turns one chunk into raw deflate data. It is primed with up to
 * 32 KiB of the preceding data and ended by a sync flush, or by a finish for the last chunk.
 * Per-chunk checksums merge through combineAdler into zlibTrailer. DeflateWorkers runs jobs on a
 * fixed set of threads and returns futures. StreamVerifier inflates the joined stream piece by
 * piece and compares each piece with the bytes it should give.
 */
#include "backup/ParallelDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace tekvora::backup {

namespace {

constexpr int kLevel = 9;
// Negative window bits make zlib write raw deflate data without a header or trailer of its own.
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8; // zlib's default, as compress2 uses it
constexpr qsizetype kWindowSize = 32 * 1024;
// A sync flush adds an empty stored block behind the bound of the data itself.
constexpr qsizetype kFlushReserve = 16;

const Bytef *bytesOf(QByteArrayView view)
{
    return reinterpret_cast<const Bytef *>(view.data());
}

} // namespace

DeflatedChunk deflateChunk(QByteArrayView dictionary, QByteArrayView input, bool last)
{
    DeflatedChunk chunk;
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return chunk;
    // Only the last 32 KiB can be referenced, so a longer dictionary is trimmed; an empty one sets
    // none.
    const QByteArrayView window = dictionary.last(std::min(dictionary.size(), kWindowSize));
    if (!window.isEmpty())
        deflateSetDictionary(&stream, bytesOf(window), uInt(window.size()));
    // Starts at deflate's bound plus room for the flush block; the loop below doubles the buffer
    // when output fills it.
    chunk.data.resize(qsizetype(deflateBound(&stream, uLong(input.size()))) + kFlushReserve);
    stream.next_in = const_cast<Bytef *>(bytesOf(input));
    stream.avail_in = uInt(input.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    int result = Z_OK;
    for (;;) {
        if (stream.total_out == uLong(chunk.data.size()))
            chunk.data.resize(chunk.data.size() * 2);
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data.data()) + stream.total_out;
        stream.avail_out = uInt(chunk.data.size() - qsizetype(stream.total_out));
        result = deflate(&stream, flush);
        // A sync flush is complete once deflate returns Z_OK with space left, since a full buffer
        // may still hold back output. Z_BUF_ERROR keeps looping; any other error ends the loop.
        const bool done = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_out > 0;
        if (done || (result != Z_OK && result != Z_BUF_ERROR))
            break;
    }
    chunk.ok = last ? result == Z_STREAM_END : result == Z_OK;
    chunk.data.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    // The checksum covers the uncompressed input from the start value 1, so chunk sums can be
    // merged with combineAdler.
    chunk.adler = quint32(adler32_z(1, bytesOf(input), size_t(input.size())));
    return chunk;
}

QByteArray zlibHeader()
{
    return QByteArray("\x78\xda", 2);
}

QByteArray zlibTrailer(quint32 adler)
{
    // Most significant byte first: 0x0A0B0C0D gives 0A 0B 0C 0D.
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(adler >> (24 - 8 * i) & 0xff);
    return bytes;
}

quint32 combineAdler(quint32 first, quint32 second, qsizetype secondLength)
{
    return quint32(adler32_combine(first, second, z_off_t(secondLength)));
}

DeflateWorkers::DeflateWorkers(int threads)
{
    // Zero or less asks for the hardware thread count, using one when that count is reported as 0.
    const int count = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] { run(); });
}

DeflateWorkers::~DeflateWorkers()
{
    {
        // The flag is set under the mutex so no worker misses it between its check and its wait.
        // Queued tasks are then destroyed, and their futures report a broken promise.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

std::future<DeflatedChunk> DeflateWorkers::submit(std::function<DeflatedChunk()> job)
{
    std::packaged_task<DeflatedChunk()> task(std::move(job));
    std::future<DeflatedChunk> result = task.get_future();
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(task));
    }
    m_wake.notify_one();
    return result;
}

void DeflateWorkers::run()
{
    for (;;) {
        std::packaged_task<DeflatedChunk()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return; // jobs nobody waits for any more are dropped
            task = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // The task runs outside the lock, so workers compress at the same time, and it fills the
        // caller's future.
        task();
    }
}

struct StreamVerifier::State
{
    z_stream stream{};
    bool open = false;
    QByteArray scratch;
};

StreamVerifier::StreamVerifier() : m_state(std::make_unique<State>()) {}

StreamVerifier::~StreamVerifier()
{
    if (m_state->open)
        inflateEnd(&m_state->stream);
}

void StreamVerifier::reset()
{
    if (m_state->open)
        inflateEnd(&m_state->stream);
    m_state->stream = z_stream{};
    // inflateInit expects the zlib wrapper, so header and trailer are checked along with the data.
    // feed refuses until reset has succeeded.
    m_state->open = inflateInit(&m_state->stream) == Z_OK;
}

bool StreamVerifier::feed(QByteArrayView compressed, QByteArrayView expected, bool last)
{
    if (!m_state->open)
        return false;
    z_stream &stream = m_state->stream;
    // One byte more than expected, so that a stream giving too much shows.
    m_state->scratch.resize(expected.size() + 1);
    stream.next_in = const_cast<Bytef *>(bytesOf(compressed));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(m_state->scratch.data());
    stream.avail_out = uInt(m_state->scratch.size());
    int result = Z_OK;
    while (stream.avail_in > 0 && result == Z_OK)
        result = inflate(&stream, Z_NO_FLUSH);
    const qsizetype produced = m_state->scratch.size() - qsizetype(stream.avail_out);
    // For a middle piece, Z_BUF_ERROR is accepted: inflate returns it when the input is used up
    // and it can make no further progress.
    const bool streamOk = last ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    // An empty file has no bytes to compare, and memcmp must not see its null pointer.
    return streamOk && stream.avail_in == 0 && produced == expected.size()
           && (produced == 0 || std::memcmp(m_state->scratch.constData(), expected.data(), size_t(produced)) == 0);
}

} // namespace tekvora::backup
