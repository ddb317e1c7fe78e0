#pragma once

#include "app/Result.h"

namespace tekvora::app {
class ClientDirs;
}

namespace tekvora::db {

struct UpgradeJournal;

/// Whether a journal found at start may be acted on. Repeating an upgrade empties the data directory
/// and rebuilds it from the backup copy the journal names, so only a journal that names the
/// client's own copy ("Data0001_NNN" beside the data directory, NNN its old version) is trusted,
/// and once the copy is recorded complete, only when that copy holds a readable store of that
/// version (for a new client: no store, and the data directory nothing but an unfinished copy of
/// the template). Otherwise the German reason; then nothing may be touched.
app::Result<> checkUpgradeJournal(const UpgradeJournal &journal, const app::ClientDirs &dirs);

} // namespace tekvora::db
