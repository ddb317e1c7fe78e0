#pragma once

#include "app/Result.h"
#include "ftp/ArchivePeek.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tekvora::ftp {

// An archive as it lies in the vault: its length as a signed 32-bit little-endian number, then the
// archive enciphered with AES-128 in ECB mode, the last block filled up with zero bytes.

/// The AES key of an account's key text: its first 16 characters in Windows-1252, blank-padded to 16.
QByteArray vaultKey(const QString &keyText);

/// Size of the vault form of a plain file of `plainSize` bytes.
qint64 vaultSize(qint64 plainSize);

/// Enciphers the plain file into the vault form at `vaultPath` (replaced only when complete).
app::Result<void> encipherArchive(const QString &plainPath, const QString &vaultPath, const QString &keyText);

/// Deciphers a vault file into `plainPath` (replaced only when complete). A file that does not match its
/// length field is refused with the reason; a wrong key is not noticed here (see isArchiveFile).
app::Result<void> decipherArchive(const QString &vaultPath, const QString &plainPath, const QString &keyText);

/// Tells whether a deciphered file is an archive that may replace one.
using ArchiveCheck = std::function<app::Result<void>(const QString &path)>;

/// Deciphers a vault file into `archivePath` and checks the result with `check` (a wrong key gives no
/// archive). The work happens in a hidden file beside the target, so an existing archive of that name
/// is replaced only by a checked one and no half-written file is ever left.
app::Result<void> decipherToArchive(const QString &vaultPath, const QString &archivePath, const QString &keyText,
                                    const ArchiveCheck &check = checkArchiveFile);

} // namespace tekvora::ftp
