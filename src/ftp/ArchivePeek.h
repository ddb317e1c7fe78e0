#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::ftp {

/// Whether a deciphered file is a backup archive; a wrong key gives a file without the signature.
app::Result<void> checkArchiveFile(const QString &path);

} // namespace tekvora::ftp
