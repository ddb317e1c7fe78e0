#pragma once

#include "app/Result.h"

#include <QStringList>

namespace tekvora::app {

class ClientDirs;
class PrivateDir;
class UserPrompt;

/// Fills in the private directory and creates, silently and where missing, the directories every
/// derivation needs: Netdir, the private directory, Scan, IMEX, Temp and Sounds. Protects the
/// root from tree removals. A private directory held already stays.
void deriveClientDirs(ClientDirs &dirs, PrivateDir &privateDir);

/// Completes or undoes a restore a crash interrupted (a failure, with nothing changed, for a journal that is not
/// followed), derives, then creates the data directory (a failure when that fails: the program cannot run) and
/// Netdir, the backup directory in effect, IMEX, QRFD and Temp; loads the paths file in between. Answers with what
/// it went on without: a message for each directory not created and for the paths refused (in a failure, above
/// its reason).
Result<QStringList> prepareClientDirs(ClientDirs &dirs, PrivateDir &privateDir, UserPrompt &prompt);

} // namespace tekvora::app
