#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Level-9 zlib streams made in parallel the way pigz makes them: the input is cut into chunks,
// each deflated on its own but primed with the 32 KiB before it, and the pieces joined behind one
// zlib header with the Adler-32 of the whole. The result is one ordinary RFC 1950 stream that
// plain `uncompress` expands.
namespace tekvora::backup {

/// Bytes of input per chunk.
inline constexpr qsizetype kDeflateChunkSize = 1024 * 1024;

/// A chunk deflated without header, and the Adler-32 of its input.
struct DeflatedChunk
{
    QByteArray data;
    quint32 adler = 1;
    bool ok = false;
};

/// Deflates `input` at level 9 as raw deflate data primed with `dictionary` (up to 32 KiB). A
/// chunk that is not the last ends on a byte boundary without closing the stream.
DeflatedChunk deflateChunk(QByteArrayView dictionary, QByteArrayView input, bool last);

/// The two bytes that open a zlib stream of level 9.
QByteArray zlibHeader();
/// The four bytes that close it: the Adler-32 of all input, most significant byte first.
QByteArray zlibTrailer(quint32 adler);
/// The Adler-32 of two pieces from the Adler-32s of each.
quint32 combineAdler(quint32 first, quint32 second, qsizetype secondLength);

/// Worker threads that run jobs in the order given; one per core.
class DeflateWorkers
{
public:
    explicit DeflateWorkers(int threads = 0);
    ~DeflateWorkers();
    DeflateWorkers(const DeflateWorkers &) = delete;
    DeflateWorkers &operator=(const DeflateWorkers &) = delete;

    int threadCount() const { return int(m_threads.size()); }
    std::future<DeflatedChunk> submit(std::function<DeflatedChunk()> job);

private:
    void run();

    std::vector<std::thread> m_threads;
    std::deque<std::packaged_task<DeflatedChunk()>> m_jobs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};

/// Expands a zlib stream piece by piece and compares it with the bytes it must give, so a block
/// counts as written only once it is known to expand to the file.
class StreamVerifier
{
public:
    StreamVerifier();
    ~StreamVerifier();
    StreamVerifier(const StreamVerifier &) = delete;
    StreamVerifier &operator=(const StreamVerifier &) = delete;

    /// Starts a new stream.
    void reset();
    /// Feeds the next piece of the stream; true when it expanded to exactly `expected` and, with
    /// `last`, the stream ended there with a matching checksum.
    bool feed(QByteArrayView compressed, QByteArrayView expected, bool last);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tekvora::backup
