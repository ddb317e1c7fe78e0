#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::ftp {

/// "Fernservice starten": starts the remote-maintenance program in the program root ("Gast", or "Gast.exe"
/// as shipped for Windows) on its own, without arguments. Fails with "Fehler beim Aufruf von" and the path
/// when it is missing, not executable or does not start.
app::Result<void> startRemoteService(const QString &programRoot);

} // namespace tekvora::ftp
