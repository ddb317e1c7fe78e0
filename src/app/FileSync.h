#pragma once

#include <QString>

class QFile;

namespace tekvora::app {

// Flushes to the disk what must survive a power cut before the next step may rely on it.

/// Writes the open file's buffers and data to the disk.
bool syncFile(QFile &file);
/// Makes the names created, renamed or removed in the directory durable.
bool syncDirectory(const QString &dir);
/// Writes everything pending on the file system that holds the path.
bool syncFileSystem(const QString &path);

} // namespace tekvora::app
