/*
 * Wraps POSIX fsync and syncfs; syncFile first moves QFile's own buffer to the kernel, and the
 * other two open a descriptor just for the call.
 */
#include "app/FileSync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tekvora::app {

namespace {

template<typename Sync>
bool withDescriptor(const QString &path, int flags, Sync sync)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor is closed even when the sync failed; both must succeed.
    const bool synced = sync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

bool syncFile(QFile &file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool syncDirectory(const QString &dir)
{
    return withDescriptor(dir, O_RDONLY | O_DIRECTORY, ::fsync);
}

bool syncFileSystem(const QString &path)
{
    return withDescriptor(path, O_RDONLY, ::syncfs);
}

} // namespace tekvora::app
