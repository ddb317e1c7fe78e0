#pragma once

#include "app/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tekvora::scanner {

/// "Scanimp.txt" in the scanner directory.
QString scanFilePath(const QString &scanDir);

/// Writes the lines with CR LF, replacing the file only once all of it is on disk.
/// Fails with the reason.
app::Result<void> writeScanFile(const QString &path, const QList<QByteArray> &lines);

/// The name a processed scan file is kept under: "Sc" + scanner id + "_yyyy-mm-dd_hh-nn-ss.SOF".
QString scanFileArchiveName(qint64 scannerId, const QDateTime &now);

/// Why a scan file leaves the import slot: processed, or discarded by the user ("..._verworfen.SOF").
enum class ArchiveKind { Processed, Discarded };

/// Moves the scan file to its archive name in its own directory. A name already taken gets a running
/// number ("_1", "_2", ...); an archive is never overwritten. The archive's path, or the German reason.
app::Result<QString> archiveScanFile(const QString &scanFile, qint64 scannerId, const QDateTime &now,
                                     ArchiveKind kind = ArchiveKind::Processed);
/// The same as a copy: the scan file stays where it is.
app::Result<QString> copyScanFileToArchive(const QString &scanFile, qint64 scannerId, const QDateTime &now);

/// One scan line: "dd.mm.yyyy hh:mm BARCODE", the barcode bytes exactly as read.
QByteArray scanLine(const QDateTime &time, const QByteArray &barcode);

} // namespace tekvora::scanner
