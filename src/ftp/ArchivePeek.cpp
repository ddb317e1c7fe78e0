/*
 * Checks a deciphered file first for readability, then for a backup archive header, with a
 * separate message for each failure.
 */
#include "ftp/ArchivePeek.h"

#include "app/AppTexts.h"
#include "backup/ArchiveReader.h"
#include "ftp/FtpTexts.h"

#include <QFileInfo>

namespace tekvora::ftp {

app::Result<void> checkArchiveFile(const QString &path)
{
    if (!QFileInfo(path).isReadable())
        return app::failure(app::texts::fileNotRead(path));
    if (!backup::readArchiveHeader(path))
        return app::failure(texts::notAnArchive);
    return {};
}

} // namespace tekvora::ftp
