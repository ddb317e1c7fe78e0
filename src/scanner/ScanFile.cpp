/*
 * Names, writes and archives the scanner's import file "Scanimp.txt", and formats its lines.
 * Writing goes through QSaveFile, so the old file is replaced only when the whole new one was
 * written. Archiving and copying share one loop that tries the archive name and then numbered
 * variants of it, until one is free.
 */
#include "scanner/ScanFile.h"

#include "scanner/ScannerTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tekvora::scanner {

QString scanFilePath(const QString &scanDir)
{
    return QDir(scanDir).filePath(QStringLiteral("Scanimp.txt"));
}

app::Result<void> writeScanFile(const QString &path, const QList<QByteArray> &lines)
{
    QSaveFile file(path);
    // Returns the save file's own error text when opening or committing fails; a failed commit
    // leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly))
        return app::failure(file.errorString());
    for (const QByteArray &line : lines)
        file.write(line + "\r\n");
    if (!file.commit())
        return app::failure(file.errorString());
    return {};
}

QString scanFileArchiveName(qint64 scannerId, const QDateTime &now)
{
    return QStringLiteral("Sc%1_%2.SOF").arg(scannerId).arg(now.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")));
}

namespace {

// More files than this within one second are no scan files.
constexpr int kMaxArchiveNumber = 999;

using ArchiveStep = bool (*)(QFile &file, const QString &to);

app::Result<QString> toFreeArchiveName(const QString &scanFile, qint64 scannerId, const QDateTime &now,
                                       ArchiveKind kind, ArchiveStep step)
{
    const QDir dir = QFileInfo(scanFile).absoluteDir();
    QString name = scanFileArchiveName(scannerId, now);
    // Removes ".SOF", so the running number and the "_verworfen" mark can go in front of the
    // suffix. A discarded file's second name is, for example, "..._1_verworfen.SOF".
    name.chop(4);
    const QString suffix =
        (kind == ArchiveKind::Discarded ? QStringLiteral("_verworfen") : QString()) + QStringLiteral(".SOF");
    QString reason;
    // Tries the plain name and then "_1" up to "_999", 1000 names in all.
    for (int number = 0; number <= kMaxArchiveNumber; ++number) {
        const QString archive = dir.filePath(name + (number > 0 ? u'_' + QString::number(number) : QString()) + suffix);
        // Neither step replaces an existing file, so two copies never take the same name.
        QFile file(scanFile);
        if (step(file, archive))
            return archive;
        reason = file.errorString();
        // A further number helps only when the name was taken. If the archive does not exist, or
        // the scan file itself is gone, the failure has another cause and the loop stops with that
        // reason.
        if (!QFileInfo::exists(archive) || !QFileInfo::exists(scanFile))
            break;
    }
    return app::failure(texts::archiveFailed.arg(QDir::toNativeSeparators(scanFile), reason));
}

} // namespace

app::Result<QString> archiveScanFile(const QString &scanFile, qint64 scannerId, const QDateTime &now, ArchiveKind kind)
{
    return toFreeArchiveName(scanFile, scannerId, now, kind,
                             [](QFile &file, const QString &to) { return file.rename(to); });
}

app::Result<QString> copyScanFileToArchive(const QString &scanFile, qint64 scannerId, const QDateTime &now)
{
    return toFreeArchiveName(scanFile, scannerId, now, ArchiveKind::Processed,
                             [](QFile &file, const QString &to) { return file.copy(to); });
}

QByteArray scanLine(const QDateTime &time, const QByteArray &barcode)
{
    // The date-time text is plain ASCII digits and separators; the barcode bytes follow one space
    // later, unchanged.
    return time.toString(QStringLiteral("dd.MM.yyyy hh:mm")).toLatin1() + ' ' + barcode;
}

} // namespace tekvora::scanner
