/*
 * Builds and reads the fixed byte layout of a backup archive. encodeHeader and encodeEntry start
 * from zero-filled buffers of exactly kHeaderSize and kEntrySize bytes and overwrite fields at
 * fixed offsets: text in Windows-1252, numbers little-endian. decodeHeader and decodeEntry read
 * the same offsets back and reject only a missing signature or a string length beyond its
 * capacity. The DOS time helpers pack and unpack the entries' fileTime field.
 */
#include "backup/ArchiveLayout.h"

#include "app/Conversions.h"
#include "app/TextFile.h"

#include <QtEndian>

namespace tekvora::backup {

namespace {

const QByteArray kSignature("900\n", 4);
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = 0x1a;
constexpr char kAutomaticMark = 'A';

// Offsets of the header fields.
constexpr int kKindAt = 4;
// Each header text field is followed by a line feed, so each offset is the previous one plus its
// width plus one: the kind at 4 and its line feed at 5 put the version at 6, and the 80-character
// description at 31 ends with a line feed at 111, putting the comment at 112.
constexpr int kVersionAt = 6;
constexpr int kDateAt = 11;
constexpr int kTimeAt = 22;
constexpr int kDescriptionAt = 31;
constexpr int kCommentAt = 112;
constexpr int kReservedAt = 313;
constexpr int kCountAt = 316;
constexpr int kRootLengthAt = 320;
constexpr int kEndMarkAt = 324;

// Offsets of the entry fields.
constexpr int kNameAt = 81;
// The directory string takes 1 length byte plus 80 characters (0..80), so the name starts at 81,
// and 81 + 1 + 40 puts the index at 122; the position's 4 bytes at 136 end at 140, the entry size.
constexpr int kIndexAt = 122;
constexpr int kSizeAt = 124;
constexpr int kCompressedAt = 128;
constexpr int kTimeFieldAt = 132;
constexpr int kPositionAt = 136;

void put(QByteArray &bytes, int at, const QByteArray &field)
{
    // Replacing exactly field.size() bytes keeps the buffer length fixed, so the header stays 328
    // bytes and each entry 140.
    bytes.replace(at, field.size(), field);
}

// A text field of fixed width, padded with blanks.
QByteArray fixedField(const QString &text, int width)
{
    return app::encodeWindows1252(app::leftJustified(text, width));
}

// One length byte, then the characters; the rest of the capacity stays zero.
void putShortString(QByteArray &bytes, int at, const QString &text, int capacity)
{
    const QByteArray encoded = app::encodeWindows1252(text.left(capacity));
    // The capacity of 80 or 40 keeps the length within one byte.
    bytes[at] = char(encoded.size());
    put(bytes, at + 1, encoded);
}

std::optional<QString> shortString(const char *bytes, int capacity)
{
    // Reading the length byte as unsigned keeps lengths of 128 to 255 from turning negative, so
    // they fail the capacity check.
    const int length = static_cast<unsigned char>(bytes[0]);
    if (length > capacity)
        return std::nullopt;
    return app::decodeWindows1252(QByteArray(bytes + 1, length));
}

template<typename T>
void putNumber(QByteArray &bytes, int at, T value)
{
    // Writes sizeof(T) bytes in place; the buffer is already full size, so nothing grows.
    qToLittleEndian<T>(value, bytes.data() + at);
}

template<typename T>
T number(const char *bytes, int at)
{
    return qFromLittleEndian<T>(bytes + at);
}

QString textField(const QByteArray &bytes, int at, int width)
{
    return app::decodeWindows1252(bytes.mid(at, width));
}

} // namespace

QByteArray encodeHeader(const ArchiveHeader &header)
{
    // Zero filling leaves every byte no field covers at zero, including the reserved byte when the
    // backup is not automatic.
    QByteArray bytes(kHeaderSize, '\0');
    put(bytes, 0, kSignature);
    bytes[kKindAt] = char(header.kind.toLatin1());
    bytes[kKindAt + 1] = kLineFeed;
    put(bytes, kVersionAt, fixedField(header.version, 4));
    bytes[kVersionAt + 4] = kLineFeed;
    put(bytes, kDateAt, fixedField(header.date, 10));
    bytes[kDateAt + 10] = kLineFeed;
    put(bytes, kTimeAt, fixedField(header.time, 8));
    bytes[kTimeAt + 8] = kLineFeed;
    put(bytes, kDescriptionAt, fixedField(header.description, kDescriptionLength));
    bytes[kDescriptionAt + kDescriptionLength] = kLineFeed;
    put(bytes, kCommentAt, fixedField(header.comment, kCommentLength));
    bytes[kCommentAt + kCommentLength] = kLineFeed;
    if (header.automatic)
        bytes[kReservedAt] = kAutomaticMark;
    putNumber<qint32>(bytes, kCountAt, header.entryCount);
    putNumber<qint32>(bytes, kRootLengthAt, header.rootLength);
    bytes[kEndMarkAt] = kEndOfFile;
    return bytes;
}

std::optional<ArchiveHeader> decodeHeader(const QByteArray &bytes)
{
    // The size check comes first, so the reads at offsets up to 327 stay inside the buffer.
    if (bytes.size() < kHeaderSize || !bytes.startsWith(kSignature))
        return std::nullopt;
    ArchiveHeader header;
    header.kind = QLatin1Char(bytes.at(kKindAt));
    header.version = textField(bytes, kVersionAt, 4);
    header.date = textField(bytes, kDateAt, 10);
    header.time = textField(bytes, kTimeAt, 8);
    // Trimming drops the blank padding fixedField added; version, date and time are kept as
    // stored.
    header.description = app::trimmedText(textField(bytes, kDescriptionAt, kDescriptionLength));
    header.comment = app::trimmedText(textField(bytes, kCommentAt, kCommentLength));
    header.automatic = bytes.at(kReservedAt) == kAutomaticMark;
    header.entryCount = number<qint32>(bytes.constData(), kCountAt);
    header.rootLength = number<qint32>(bytes.constData(), kRootLengthAt);
    return header;
}

int headerVersionNumber(const ArchiveHeader &header)
{
    return app::textToInt(header.version);
}

QByteArray encodeEntry(const TDsFileEntry &entry)
{
    QByteArray bytes(kEntrySize, '\0');
    putShortString(bytes, 0, entry.directory, kDirectoryCapacity);
    putShortString(bytes, kNameAt, entry.fileName, kFileNameCapacity);
    putNumber<qint16>(bytes, kIndexAt, entry.directoryIndex);
    putNumber<qint32>(bytes, kSizeAt, entry.size);
    putNumber<qint32>(bytes, kCompressedAt, entry.compressedSize);
    putNumber<quint32>(bytes, kTimeFieldAt, entry.fileTime);
    putNumber<qint32>(bytes, kPositionAt, entry.position);
    return bytes;
}

std::optional<TDsFileEntry> decodeEntry(const char *bytes)
{
    const std::optional<QString> directory = shortString(bytes, kDirectoryCapacity);
    const std::optional<QString> fileName = shortString(bytes + kNameAt, kFileNameCapacity);
    if (!directory || !fileName)
        return std::nullopt;
    TDsFileEntry entry;
    entry.directory = *directory;
    entry.fileName = *fileName;
    entry.directoryIndex = number<qint16>(bytes, kIndexAt);
    entry.size = number<qint32>(bytes, kSizeAt);
    entry.compressedSize = number<qint32>(bytes, kCompressedAt);
    entry.fileTime = number<quint32>(bytes, kTimeFieldAt);
    entry.position = number<qint32>(bytes, kPositionAt);
    return entry;
}

QByteArray encodeDirectory(const TDsTable &table)
{
    QByteArray bytes;
    bytes.reserve(table.size() * kEntrySize);
    for (const TDsFileEntry &entry : table)
        bytes += encodeEntry(entry);
    return bytes;
}

bool fitsWindows1252(const QString &text)
{
    // A character Windows-1252 cannot hold changes on the round trip, so the comparison fails.
    return app::decodeWindows1252(app::encodeWindows1252(text)) == text;
}

quint32 dosFileTime(const QDateTime &time)
{
    // The format covers 1980 to 2107 in two-second steps.
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    if (!local.isValid() || date.year() < 1980)
        return (1u << 5 | 1u) << 16;
    // Clamping to 2107 gives at most 127, which fits the 7-bit year field.
    const int year = qMin(date.year(), 2107) - 1980;
    const quint32 packedDate = quint32(year) << 9 | quint32(date.month()) << 5 | quint32(date.day());
    const QTime clock = local.time();
    // Seconds are halved to fit 5 bits: 13:45:59 packs as 13 << 11 | 45 << 5 | 29.
    const quint32 packedTime = quint32(clock.hour()) << 11 | quint32(clock.minute()) << 5 | quint32(clock.second() / 2);
    return packedDate << 16 | packedTime;
}

QDateTime fromDosFileTime(quint32 packed)
{
    const quint32 packedDate = packed >> 16;
    const quint32 packedTime = packed & 0xffff;
    const QDate date(int(packedDate >> 9) + 1980, int(packedDate >> 5 & 0x0f), int(packedDate & 0x1f));
    // The seconds field is doubled back, so 59 becomes 58; a field of 30 or 31 gives 60 or 62
    // seconds, an invalid time.
    const QTime time(int(packedTime >> 11), int(packedTime >> 5 & 0x3f), int(packedTime & 0x1f) * 2);
    // A month field of 0 or 13..15, an impossible day, or an invalid time yields an empty
    // QDateTime instead of a wrong date.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace tekvora::backup
