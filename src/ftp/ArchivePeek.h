#pragma once

#include "app/Result.h"

#include <QString>

#include <optional>

namespace tekvora::ftp {

/// The description in the header of a backup archive; nullopt when the file is no archive.
std::optional<QString> archiveDescription(const QString &path);

/// Whether a deciphered file is a backup archive; a wrong key gives a file without the signature.
app::Result<void> checkArchiveFile(const QString &path);

} // namespace tekvora::ftp
