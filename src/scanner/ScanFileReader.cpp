/*
 * Reads a scan file line by line, in 1 MiB blocks, keeping the byte offset where each line starts,
 * a SHA-256 of all bytes read and their count. The first block decides the encoding by its byte
 * order mark. With a UTF-16 mark, blocks are decoded as they arrive and lines are found in the
 * decoded text. Otherwise lines are found in the raw bytes, and each line is decoded on its own as
 * ASCII, UTF-8 or Windows-1252. A line break can be LF, CR LF or a lone CR.
 */
#include "scanner/ScanFileReader.h"

#include "app/AppTexts.h"
#include "app/InputFile.h"
#include "scanner/ScannerTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tekvora::scanner {

namespace {

constexpr qint64 kBlockSize = 1024 * 1024;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes stay as they are.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString decodeLine(QByteArrayView bytes)
{
    // A line that is plain ASCII needs no further check. A line that is not valid UTF-8 is taken
    // as Windows-1252, which accepts every byte.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

char16_t unitAt(const QByteArray &bytes, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(bytes[i]));
}

char16_t unitAt(const QString &text, qsizetype i)
{
    return text[i].unicode();
}

/// Where the line that starts at `pos` ends and how long its line break is, once the buffer holds
/// all of it; scanning resumes at `scanFrom`, so a long line is looked at only once.
template<typename Buffer>
std::optional<std::pair<qsizetype, qsizetype>> completeLine(const Buffer &buffer, qsizetype pos, qsizetype &scanFrom,
                                                            bool atEnd)
{
    const qsizetype size = buffer.size();
    // Returns the break's index and its length: 1 for LF, 2 for CR LF, 1 for a lone CR. A last
    // line with no break gets length 0, and an empty rest of the buffer at the end gives no line
    // at all.
    for (qsizetype i = std::max(pos, scanFrom); i < size; ++i) {
        const char16_t unit = unitAt(buffer, i);
        if (unit == u'\n')
            return std::pair{i, qsizetype(1)};
        if (unit != u'\r')
            continue;
        if (i + 1 < size)
            return std::pair{i, qsizetype(unitAt(buffer, i + 1) == u'\n' ? 2 : 1)};
        if (atEnd)
            return std::pair{i, qsizetype(1)};
        // The LF of a CR LF may come with the next block.
        scanFrom = i;
        return std::nullopt;
    }
    scanFrom = size;
    if (atEnd && pos < size)
        return std::pair{size, qsizetype(0)};
    return std::nullopt;
}

} // namespace

ScanFileReader::ScanFileReader(QIODevice &device) : m_device(device) {}

bool ScanFileReader::fill()
{
    // Once the device gave nothing, or an error, no further read is tried. An error is told apart
    // from the end by a negative count.
    if (m_atEnd)
        return false;
    QByteArray block(kBlockSize, Qt::Uninitialized);
    const qint64 got = m_device.read(block.data(), block.size());
    if (got <= 0) {
        m_readError = got < 0;
        m_atEnd = true;
        return false;
    }
    block.truncate(got);
    // Hash and count cover the raw bytes as read, the byte order mark included.
    m_hash.addData(block);
    m_bytesRead += got;
    // What was taken as lines goes before the buffer grows.
    m_pending.remove(0, m_pos);
    m_pendingText.remove(0, m_pos);
    m_scanFrom -= m_pos;
    m_pos = 0;
    if (!m_started) {
        m_started = true;
        m_pending = block;
        detectByteOrderMark();
    } else if (m_utf16.isValid()) {
        // The decoder keeps its state between blocks, so a code unit split across two blocks still
        // decodes as one.
        m_pendingText += m_utf16.decode(block);
    } else {
        m_pending += block;
    }
    return true;
}

// A UTF-8 mark is dropped, and the bytes stay byte-decoded. A UTF-16 mark switches reading to
// decoded text, which from then on holds all data. The mark itself is kept, so line offsets can
// add its length.
void ScanFileReader::detectByteOrderMark()
{
    const auto utf16 = [this](QStringDecoder::Encoding encoding) {
        m_byteOrderMark = m_pending.first(2);
        m_utf16 = QStringDecoder(encoding);
        m_pendingText = m_utf16.decode(QByteArrayView(m_pending).sliced(2));
        m_pending.clear();
    };
    if (m_pending.startsWith("\xEF\xBB\xBF")) {
        m_byteOrderMark = m_pending.first(3);
        m_pending.remove(0, 3);
    } else if (m_pending.startsWith("\xFF\xFE")) {
        utf16(QStringDecoder::Utf16LE);
    } else if (m_pending.startsWith("\xFE\xFF")) {
        utf16(QStringDecoder::Utf16BE);
    }
}

bool ScanFileReader::readLine(QString &line)
{
    // The first call reads the first block, so the byte order mark is known before any line is
    // looked for.
    if (!m_started)
        fill();
    for (;;) {
        const bool text = m_utf16.isValid();
        const auto found = text ? completeLine(m_pendingText, m_pos, m_scanFrom, m_atEnd)
                                : completeLine(m_pending, m_pos, m_scanFrom, m_atEnd);
        if (found) {
            const auto [end, breakLength] = *found;
            if (text) {
                line = m_pendingText.sliced(m_pos, end - m_pos);
                // Every UTF-16 code unit is two bytes.
                m_lineStart = m_byteOrderMark.size() + 2 * m_consumed;
            } else {
                line = decodeLine(QByteArrayView(m_pending).sliced(m_pos, end - m_pos));
                // The offset counts from the file start. With a 3-byte mark and a first line
                // "ab\r\n", that line starts at 3 and the next one at 7.
                m_lineStart = m_byteOrderMark.size() + m_consumed;
            }
            // consumed includes the line break, so the next line's offset starts just after it.
            m_consumed += end + breakLength - m_pos;
            m_pos = end + breakLength;
            m_scanFrom = m_pos;
            return true;
        }
        if (m_atEnd)
            return false;
        fill();
    }
}

app::Result<ScanFileContent> readScanFile(const QString &path)
{
    const app::InputFileKind kind{texts::scanFileNoun, kMaxScanFileSize};
    QFile file;
    if (const app::Result<> opened = app::openInputFile(file, path, kind); !opened)
        return opened.error();

    ScanFileReader reader(file);
    ScanFileContent content;
    QString line;
    while (reader.readLine(line)) {
        // The size limit is checked after each line, with the bytes read so far, so an oversized
        // file stops at the first line past the limit.
        if (const app::Result<> within = app::checkBytesRead(path, reader.bytesRead(), kind); !within)
            return within.error();
        content.lines << line;
        content.lineStarts << reader.lineStart();
    }
    // A read error is reported only after the loop, because readLine() returns false both at the
    // end and on an error.
    if (reader.hasReadError())
        return app::failure(
            app::texts::inputFileUnreadable(kind.noun, QDir::toNativeSeparators(path), file.errorString()));
    content.byteOrderMark = reader.byteOrderMark();
    content.size = reader.bytesRead();
    content.sha256 = reader.sha256();
    return content;
}

int scannerIdOfLine(const QString &line)
{
    // The id is read from up to eight characters after "SC_ID:", with spaces around them ignored.
    // Any line that is not a number there gives 0.
    if (!line.startsWith(QLatin1String("SC_ID:")))
        return 0;
    bool ok = false;
    const int id = line.mid(6, 8).trimmed().toInt(&ok);
    return ok ? id : 0;
}

int scannerIdOfScanFile(const QString &path)
{
    QFile file(path);
    // Anything that is not a regular file, cannot be opened, or has no first line gives 0. Only
    // the first line is read.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return 0;
    ScanFileReader reader(file);
    QString line;
    return reader.readLine(line) ? scannerIdOfLine(line) : 0;
}

} // namespace tekvora::scanner
