#pragma once

#include "app/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

namespace tekvora::app {

/// What a reader calls its file in messages ("Scannerdatei", a feminine noun: "Die Scannerdatei ... ist zu
/// groß") and the most it reads of one, in bytes.
struct InputFileKind
{
    QString noun;
    qint64 limit = 0;
};

/// The failure codes of the checks below, for readers that word a missing file their own way.
enum class InputFileFailure { Missing = 1, NotRegular, TooLarge, Unreadable };

/// Refuses, with a German message naming the file, what a reader must not open: a missing path, anything
/// but a regular file (a device or a pipe never ends or never answers), or a file beyond the kind's limit.
Result<> checkInputFile(const QString &path, const InputFileKind &kind);

/// The check, then `file` opened read-only.
Result<> openInputFile(QFile &file, const QString &path, const InputFileKind &kind);

/// Refuses once more was read than the kind allows: a file may grow while it is read.
Result<> checkBytesRead(const QString &path, qint64 bytesRead, const InputFileKind &kind);

/// The whole file, checked, then read a block at a time up to the kind's limit.
Result<QByteArray> readInputFile(const QString &path, const InputFileKind &kind);

/// The file's lines as readInputFile reads it, decoded as decodeText does; CR LF, LF and a lone CR end a
/// line, and a line end at the end starts no further line.
Result<QStringList> readInputLines(const QString &path, const InputFileKind &kind);

} // namespace tekvora::app
