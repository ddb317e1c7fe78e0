/*
 * Reads and writes the database version kept as the first line of a data directory's version file;
 * the ClientDirs overload of reading forwards to the path one.
 */
#include "app/VersionFile.h"

#include "app/ClientDirs.h"
#include "app/TextFile.h"

namespace tekvora::app {

int readDatabaseVersion(const ClientDirs &dirs)
{
    return readDatabaseVersion(dirs.dataDir());
}

int readDatabaseVersion(const QString &dataDir)
{
    const std::optional<QStringList> lines = readTextLines(ClientDirs::versionFileIn(dataDir), 1, 32);
    if (!lines || lines->isEmpty())
        return 0;
    bool ok = false;
    const int version = lines->first().trimmed().toInt(&ok);
    // Surrounding blanks are trimmed, but a line such as "12a" fails toInt and gives 0, just as a
    // missing file does.
    return ok ? version : 0;
}

bool writeDatabaseVersion(const ClientDirs &dirs, int version)
{
    return writeTextLines(dirs.versionFile(), {QString::number(version)});
}

} // namespace tekvora::app
