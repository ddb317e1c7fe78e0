#include "ftp/ArchivePeek.h"

#include "app/Conversions.h"
#include "app/TextFile.h"
#include "ftp/FtpTexts.h"

#include <QFile>

namespace tekvora::ftp {

namespace {

const QByteArray kSignature("900\n", 4);
constexpr qint64 kDescriptionOffset = 31;
constexpr qint64 kDescriptionLength = 80;

} // namespace

std::optional<QString> archiveDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kDescriptionOffset + kDescriptionLength);
    if (!head.startsWith(kSignature))
        return std::nullopt;
    return app::trimmedText(app::decodeWindows1252(head.mid(kDescriptionOffset, kDescriptionLength)));
}

app::Result<void> checkArchiveFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return app::failure(texts::cannotRead.arg(path));
    if (file.read(kSignature.size()) != kSignature)
        return app::failure(texts::notAnArchive);
    return {};
}

} // namespace tekvora::ftp
