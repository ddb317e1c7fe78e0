/*
 * Renders every page of a PDF to a 300 dpi PNG and reads the barcodes on those images, returning
 * the decoded lines sorted. nullopt means a needed tool is missing, which the caller can tell
 * apart from a PDF without codes.
 */
#include "support/DecodedBarcodes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tekvora::test {

std::optional<QStringList> decodedBarcodes(const QString &pdf, const QString &workDir)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        return std::nullopt;
    const QString prefix = QDir(workDir).filePath(QFileInfo(pdf).completeBaseName());
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    render.waitForFinished(120000);
    QStringList pages;
    const QString stem = QFileInfo(prefix).fileName();
    // Any file in workDir matching stem-*.png is read, including files left from earlier runs.
    for (const QString &page : QDir(workDir).entryList({stem + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        pages << QDir(workDir).filePath(page);
    if (pages.isEmpty())
        return QStringList();
    QProcess reader;
    reader.start(zbarimg, QStringList{QStringLiteral("-q")} + pages);
    reader.waitForFinished(120000);
    QStringList codes = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Sorting makes the result independent of page order and reading order.
    codes.sort();
    return codes;
}

} // namespace tekvora::test
