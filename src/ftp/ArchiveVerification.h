#pragma once

#include "app/ClientDirs.h"
#include "ftp/VaultCipher.h"

namespace tekvora::ftp {

/// The check of a downloaded archive before it is offered for a restore: a wrong key is named as such,
/// then every block is read, expanded and checked against this client's directories as the backup's own
/// verification does, so a damaged or foreign archive never replaces a local one. It asks nobody (it may
/// run off the window's thread): the first damaged file ends it.
ArchiveCheck restorableArchiveCheck(const app::ClientDirs &dirs);

} // namespace tekvora::ftp
