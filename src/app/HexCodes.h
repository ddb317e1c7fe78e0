#pragma once

#include <QString>

namespace tekvora::app {

/// Two upper-case hex digits.
QString byteHex(quint8 byte);
/// Two hex digits per character in Windows-1252, like every text the program writes ("€" is 80);
/// characters it cannot hold count as "?".
QString textHex(const QString &text);
/// Every two hex digits become one Windows-1252 character; a bad digit counts as 0, an odd last digit is dropped.
QString hexText(const QString &hex);

} // namespace tekvora::app
