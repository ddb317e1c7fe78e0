/*
 * Turns a field's text into Windows-1252 bytes, XORs them with a keystream from a 15-bit shift
 * register and writes the result as upper-case hex. Deciphering checks the hex, undoes the XOR
 * with the same keystream and decodes the bytes. The register restarts at kSeed on every call, so
 * the same plain value always gives the same hex. unstorableCharacters finds the characters that
 * would not survive the Windows-1252 round trip.
 */
#include "ftp/FieldCipher.h"

#include "app/TextFile.h"

#include <algorithm>

namespace tekvora::ftp {

namespace {

constexpr quint16 kSeed = 0x2AD6;

// XORs the bytes with the keystream in place; the register starts at the seed for each value.
void applyKeystream(QByteArray &bytes)
{
    quint16 s = kSeed;
    for (char &byte : bytes) {
        // Each byte takes eight shifts. Each shift moves the register right one bit and puts bit 0
        // XOR bit 7 into bit 14, so the register never leaves 15 bits. The low 8 bits are then the
        // key byte.
        for (int step = 0; step < 8; ++step)
            s = static_cast<quint16>((((s ^ (s >> 7)) & 1) << 14) | ((s >> 1) & 0x3FFF));
        byte = static_cast<char>(static_cast<quint8>(byte) ^ (s & 0xFF));
    }
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

QString encipherField(const QString &plain)
{
    QByteArray bytes = app::encodeWindows1252(plain);
    applyKeystream(bytes);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

std::optional<QString> decipherField(const QString &hex)
{
    // An odd length or any non-hex character is refused here rather than handed to fromHex.
    if (hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), isHexDigit))
        return std::nullopt;
    QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    applyKeystream(bytes);
    return app::decodeWindows1252(bytes);
}

QString unstorableCharacters(const QString &plain)
{
    QString lost;
    for (const char32_t code : plain.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        // A character counts as lost when encoding and decoding it does not give it back. Each one
        // is listed once, in the order it first appears.
        if (app::decodeWindows1252(app::encodeWindows1252(character)) != character && !lost.contains(character))
            lost += character;
    }
    return lost;
}

} // namespace tekvora::ftp
