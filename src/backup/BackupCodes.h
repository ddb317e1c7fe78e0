#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::backup {

/// The numbered failures of writing an archive; the number is the error code of the result.
enum class WriteFailure {
    CreateArchive = 1,
    WriteHeader = 2,
    WriteDirectory = 3,
    MemoryInit = 4,
    MemoryRead = 5,
    OpenSource = 6,
    ReadSource = 7,
    WriteArchive = 8,
    CreateArchiveDir = 9,
};

/// The numbered failures of a restore.
enum class RestoreFailure {
    OpenArchive = 1,
    ReadHeader = 2,
    ReadDirectory = 3,
    MemoryInit = 4,
    MemoryRead = 5,
    ReadData = 6,
    CreateFile = 7,
    WriteFile = 8,
    Expand = 9,
};

/// The text of a writer's code; "Unbekannte Fehlerursache [n]" for any other number.
QString writeFailureText(int code);
QString restoreFailureText(int code);

/// A writer's numbered failure as the user sees it; the detail, when there is one, says below which file
/// or directory failed.
app::Error writeFailure(WriteFailure code, const QString &detail = {});

} // namespace tekvora::backup
