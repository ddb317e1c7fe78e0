#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The byte layout of a backup archive ("FB20060131Bv000.CC9"): a 328-byte header, N directory
// entries of 140 bytes, then one zlib block per entry. Little-endian, text in Windows-1252.
namespace tekvora::backup {

inline constexpr qint64 kHeaderSize = 328;
inline constexpr qint64 kEntrySize = 140;
/// Characters a stored directory and a file name can hold.
inline constexpr int kDirectoryCapacity = 80;
inline constexpr int kFileNameCapacity = 40;
inline constexpr int kDescriptionLength = 80;
inline constexpr int kCommentLength = 200;
/// The signed 32-bit fields limit files and archives.
inline constexpr qint64 kMaxFieldValue = 0x7fffffff;

/// One archived file. While a backup is written, `directory` is the local directory path; in an
/// archive it is the stored form ("%%Data0001\").
struct TDsFileEntry
{
    QString directory;
    QString fileName;
    qint16 directoryIndex = 0; ///< position of the top-level directory in the kind's list
    qint32 size = 0;
    qint32 compressedSize = 0;
    quint32 fileTime = 0; ///< packed DOS date (high 16 bits) and time (low 16 bits)
    qint32 position = 0;  ///< absolute offset of the block

    bool operator==(const TDsFileEntry &) const = default;
};

/// The archive's directory.
using TDsTable = QList<TDsFileEntry>;

/// The header's fields as text and numbers.
struct ArchiveHeader
{
    QChar kind = QLatin1Char('0'); ///< "0", "1" or "2"
    QString version;               ///< four characters as stored ("0126")
    QString date;                  ///< "dd.mm.yyyy"
    QString time;                  ///< "hh:nn:ss"
    QString description;           ///< up to 80 characters
    QString comment;               ///< up to 200 characters, lines joined with CR LF
    qint32 entryCount = 0;
    qint32 rootLength = 0;
    /// Written by the automatic backup before posting; kept in a reserved byte that other
    /// readers ignore, so that pruning never takes a backup the user made.
    bool automatic = false;
};

QByteArray encodeHeader(const ArchiveHeader &header);
/// The header of 328 bytes; nullopt without the signature "900\n".
std::optional<ArchiveHeader> decodeHeader(const QByteArray &bytes);
/// The version field read as a number (trimmed; 0 when it is none).
int headerVersionNumber(const ArchiveHeader &header);

QByteArray encodeEntry(const TDsFileEntry &entry);
/// The entry of 140 bytes; nullopt when a string length exceeds its capacity.
std::optional<TDsFileEntry> decodeEntry(const char *bytes);
QByteArray encodeDirectory(const TDsTable &table);

/// True when Windows-1252 holds every character, so the name comes back as it was written.
bool fitsWindows1252(const QString &text);

quint32 dosFileTime(const QDateTime &time);
/// Invalid when the packed value is no date.
QDateTime fromDosFileTime(quint32 packed);

} // namespace tekvora::backup
