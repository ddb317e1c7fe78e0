#pragma once

#include <QString>

#include <optional>

namespace tekvora::ftp {

// The secret fields of an FTP account (host, user, passwords, key) lie in the table as upper-case
// hex of their Windows-1252 bytes XORed with a keystream from a 15-bit shift register; every value
// starts the register afresh. The same operation deciphers.

/// The value enciphered as hex text, two digits per character.
QString encipherField(const QString &plain);
/// The plain value of stored hex text; nullopt when the text is no even run of hex digits.
std::optional<QString> decipherField(const QString &hex);
/// The characters of the value that Windows-1252 cannot hold, so a field cannot keep them; empty when none.
QString unstorableCharacters(const QString &plain);

} // namespace tekvora::ftp
