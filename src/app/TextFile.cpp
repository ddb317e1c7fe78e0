/*
 * Moves text between bytes and QString for plain text files: decoding tries UTF-8 on the whole
 * buffer and otherwise reads it as Windows-1252, while encoding always gives Windows-1252. One
 * 32-entry table, indexed by the byte minus 0x80, serves both directions. readTextLines bounds
 * each line's bytes through readCappedLine before decoding it and cutting it to characters.
 */
#include "app/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

namespace tekvora::app {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unused codes.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// One line without its end; the rest of an over-long line is skipped, not returned as a next line.
std::optional<QByteArray> readCappedLine(QFile &file, int maxBytes)
{
    // An empty file, or one read to its end, gives no line, which ends the loop in readTextLines.
    if (file.atEnd())
        return std::nullopt;
    QByteArray line = file.readLine(maxBytes + 1);
    bool ended = line.endsWith('\n');
    // An unended line was cut short, so the rest of it is read and dropped in chunks and the next
    // call starts at the following line; an empty chunk means nothing more comes, which ends the
    // loop.
    while (!ended && !file.atEnd()) {
        const QByteArray rest = file.readLine(64 * 1024);
        if (rest.isEmpty())
            break;
        ended = rest.endsWith('\n');
    }
    // Strips every trailing CR and LF, so "ab\r\n" and "ab\r\r\n" both give "ab".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Only bytes 0x80..0x9F with a non-zero table entry go through the table; every other
        // byte, the unused codes included, becomes the code point of the same number.
        if (code >= 0x80 && code < 0xA0 && kHighControls[code - 0x80] != 0)
            text += QChar(kHighControls[code - 0x80]);
        else
            text += QChar(code);
    }
    return text;
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return decodeWindows1252(bytes);
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    appendWindows1252(bytes, text);
    return bytes;
}

void appendWindows1252(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    // Each UTF-16 unit yields exactly one byte, so the buffer is sized once and then filled
    // through a raw pointer.
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            *out++ = static_cast<char>(code);
            continue;
        }
        // A character found at table index i becomes byte 0x80 + i; a character found nowhere
        // becomes '?'.
        const auto found = std::find(kHighControls.begin(), kHighControls.end(), code);
        *out++ =
            found != kHighControls.end() && code != 0 ? static_cast<char>(0x80 + (found - kHighControls.begin())) : '?';
    }
}

std::optional<QStringList> readTextLines(const QString &path, int maxLines, int maxLineLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines;
    // A UTF-8 character takes up to 4 bytes; the cut to characters follows the decoding.
    while (lines.size() < maxLines) {
        // With the default of 255 characters, each line keeps roughly 1020 bytes before it is
        // decoded and cut.
        const std::optional<QByteArray> line = readCappedLine(file, maxLineLength * 4);
        if (!line)
            break;
        lines << decodeText(*line).left(maxLineLength);
    }
    return lines;
}

bool writeTextLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(encodeWindows1252(line) + "\r\n");
    return file.commit();
}

} // namespace tekvora::app
