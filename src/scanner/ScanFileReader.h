#pragma once

#include "app/Result.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QStringDecoder>
#include <QStringList>

class QIODevice;

namespace tekvora::scanner {

/// The largest scan file that is read: far above a year of scans of every scanner, and still a
/// bound for the memory its lines take.
inline constexpr qint64 kMaxScanFileSize = 512LL * 1024 * 1024;

/// Reads the lines of a scan file from a device, a block at a time. Lines end with CR LF, LF or
/// a lone CR. Text that starts with a byte-order mark is UTF-8 or UTF-16; other text is read line
/// by line as UTF-8 when that line is valid UTF-8 and as Windows-1252 otherwise, so any byte
/// sequence gives the same text every time it is read.
class ScanFileReader
{
public:
    explicit ScanFileReader(QIODevice &device);

    /// The next line without its line end; false at the end of the device or on a read error.
    bool readLine(QString &line);
    /// Where the line read last begins in the device, in bytes.
    qint64 lineStart() const { return m_lineStart; }
    /// The byte-order mark the text began with, empty when there was none.
    const QByteArray &byteOrderMark() const { return m_byteOrderMark; }
    /// Every byte read so far.
    qint64 bytesRead() const { return m_bytesRead; }
    /// SHA-256 of every byte read so far.
    QByteArray sha256() const { return m_hash.result(); }
    bool hasReadError() const { return m_readError; }

private:
    bool fill();
    void detectByteOrderMark();

    QIODevice &m_device;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QByteArray m_pending;   ///< bytes read but not yet taken as lines (8-bit text)
    QString m_pendingText;  ///< text decoded but not yet taken as lines (UTF-16)
    QStringDecoder m_utf16; ///< set for UTF-16 text
    QByteArray m_byteOrderMark;
    qint64 m_bytesRead = 0;
    qsizetype m_pos = 0;      ///< where the next line begins in the buffer
    qsizetype m_scanFrom = 0; ///< where the search for its line end goes on
    qint64 m_consumed = 0;    ///< bytes (8-bit) or code units (UTF-16) taken as lines so far
    qint64 m_lineStart = 0;
    bool m_started = false;
    bool m_atEnd = false;
    bool m_readError = false;
};

/// A scan file as read: its lines, where each begins, and what identifies the file.
struct ScanFileContent
{
    QStringList lines;
    QList<qint64> lineStarts; ///< byte offset of each line
    QByteArray byteOrderMark; ///< the file's own, written again before a part of it
    qint64 size = 0;          ///< bytes
    QByteArray sha256;        ///< of all bytes
};

/// Reads a whole scan file. Refused with a German message: a path that is no regular file (a
/// device, a pipe, a directory), a file larger than kMaxScanFileSize, or one that cannot be read.
app::Result<ScanFileContent> readScanFile(const QString &path);

/// The scanner id of the file's first line when that is an "SC_ID:" line; 0 otherwise.
int scannerIdOfScanFile(const QString &path);

/// The scanner id of an "SC_ID:" line: the number in characters 7 to 14; 0 when there is none.
int scannerIdOfLine(const QString &line);

} // namespace tekvora::scanner
