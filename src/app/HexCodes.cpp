/*
 * Converts text to and from strings of hex digits by way of Windows-1252 bytes, two digits per
 * byte.
 */
#include "app/HexCodes.h"

#include "app/TextFile.h"

namespace tekvora::app {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

int nibble(QChar digit)
{
    // A character that is no hex digit gives -1 from indexOf, which qMax turns into 0; lower case
    // is accepted.
    const int value = QStringView(u"0123456789ABCDEF").indexOf(digit.toUpper());
    return qMax(0, value);
}

} // namespace

QString byteHex(quint8 byte)
{
    const char digits[] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    return QString::fromLatin1(digits, 2);
}

QString textHex(const QString &text)
{
    QString hex;
    hex.reserve(text.size() * 2);
    for (const char byte : encodeWindows1252(text))
        hex += byteHex(static_cast<quint8>(byte));
    return hex;
}

QString hexText(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // The condition i + 1 < size stops before an unpaired last digit, so "414" gives one byte.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(nibble(hex.at(i)) * 16 + nibble(hex.at(i + 1)));
    return decodeWindows1252(bytes);
}

} // namespace tekvora::app
