/*
 * Reads input files under a size limit, failing with German messages that carry an
 * InputFileFailure code. checkInputFile looks at existence, type and reported size before anything
 * is opened; openInputFile adds the open, readInputFile reads in blocks and checks the count again
 * as it grows, and readInputLines decodes and splits what was read.
 */
#include "app/InputFile.h"

#include "app/AppTexts.h"
#include "app/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tekvora::app {

namespace {

constexpr qint64 kBlockSize = 1024 * 1024;

Error inputFailure(InputFileFailure failure, QString text)
{
    // The failure code is the enum's value, so readers can tell Missing from the other failures.
    return app::failure(std::move(text), int(failure));
}

} // namespace

Result<> checkInputFile(const QString &path, const InputFileKind &kind)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return inputFailure(InputFileFailure::Missing, texts::inputFileMissing(kind.noun, shown));
    if (!info.isFile())
        return inputFailure(InputFileFailure::NotRegular, texts::notARegularFile(shown, kind.noun));
    // The size reported by the file system is checked here; the bytes actually read are checked
    // again while reading.
    return checkBytesRead(path, info.size(), kind);
}

Result<> openInputFile(QFile &file, const QString &path, const InputFileKind &kind)
{
    if (Result<> checked = checkInputFile(path, kind); !checked)
        return checked;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return inputFailure(InputFileFailure::Unreadable,
                            texts::inputFileUnreadable(kind.noun, QDir::toNativeSeparators(path), file.errorString()));
    return {};
}

Result<> checkBytesRead(const QString &path, qint64 bytesRead, const InputFileKind &kind)
{
    if (bytesRead <= kind.limit)
        return {};
    return inputFailure(InputFileFailure::TooLarge,
                        texts::inputFileTooLarge(kind.noun, QDir::toNativeSeparators(path), bytesRead, kind.limit));
}

Result<QByteArray> readInputFile(const QString &path, const InputFileKind &kind)
{
    QFile file;
    if (Result<> opened = openInputFile(file, path, kind); !opened)
        return opened.error();
    QByteArray bytes;
    for (;;) {
        // One byte beyond the limit tells a file that grew while it was read.
        const qint64 wanted = std::min(kBlockSize, kind.limit + 1 - bytes.size());
        const QByteArray block = file.read(wanted);
        // An empty block means end of file or a read error; the two are told apart after the loop.
        if (block.isEmpty())
            break;
        bytes += block;
        if (Result<> within = checkBytesRead(path, bytes.size(), kind); !within)
            return within.error();
    }
    if (file.error() != QFileDevice::NoError)
        return inputFailure(InputFileFailure::Unreadable,
                            texts::inputFileUnreadable(kind.noun, QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

Result<QStringList> readInputLines(const QString &path, const InputFileKind &kind)
{
    const Result<QByteArray> bytes = readInputFile(path, kind);
    if (!bytes)
        return bytes.error();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = decodeText(bytes.value()).split(lineBreak);
    // Example: "a\r\nb\n" splits into "a", "b" and an empty string, and the empty last one is
    // dropped; an empty file gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace tekvora::app
