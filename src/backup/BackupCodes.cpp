/*
 * Turns the numbered backup and restore failure codes into the texts the user sees. writeFailure
 * builds the writer's full error: a general failure text carrying the number and its cause text,
 * plus an optional detail paragraph, with the same number as the error code.
 */
#include "backup/BackupCodes.h"

#include "backup/BackupTexts.h"

namespace tekvora::backup {

app::Error writeFailure(WriteFailure code, const QString &detail)
{
    const QString text = texts::backupFailed(int(code), writeFailureText(int(code)));
    // The detail follows after a blank line; without one the result is the failure text alone.
    return app::failure(detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail, int(code));
}

QString writeFailureText(int code)
{
    // Any int can be cast to the enum; a number without a case, such as 0 or 10, leaves the switch
    // and gets unknownCause with that number.
    switch (WriteFailure(code)) {
    case WriteFailure::CreateArchive:
        return texts::createArchiveFailed;
    case WriteFailure::WriteHeader:
        return texts::writeHeaderFailed;
    case WriteFailure::WriteDirectory:
        return texts::writeDirectoryFailed;
    // MemoryInit and MemoryRead share their texts with the restore codes of the same name.
    case WriteFailure::MemoryInit:
        return texts::memoryInit;
    case WriteFailure::MemoryRead:
        return texts::memoryRead;
    case WriteFailure::OpenSource:
        return texts::openSourceFailed;
    case WriteFailure::ReadSource:
        return texts::readSourceFailed;
    case WriteFailure::WriteArchive:
        return texts::writeArchiveFailed;
    case WriteFailure::CreateArchiveDir:
        return texts::createArchiveDirFailed;
    }
    return texts::unknownCause(code);
}

QString restoreFailureText(int code)
{
    // Numbers without a case fall back to unknownCause, as in writeFailureText.
    switch (RestoreFailure(code)) {
    case RestoreFailure::OpenArchive:
        return texts::openArchiveFailed;
    case RestoreFailure::ReadHeader:
        return texts::readHeaderFailed;
    case RestoreFailure::ReadDirectory:
        return texts::readDirectoryFailed;
    case RestoreFailure::MemoryInit:
        return texts::memoryInit;
    case RestoreFailure::MemoryRead:
        return texts::memoryRead;
    case RestoreFailure::ReadData:
        return texts::readDataFailed;
    case RestoreFailure::CreateFile:
        return texts::createRestoredFailed;
    case RestoreFailure::WriteFile:
        return texts::writeRestoredFailed;
    case RestoreFailure::Expand:
        return texts::expandFailed;
    }
    return texts::unknownCause(code);
}

} // namespace tekvora::backup
