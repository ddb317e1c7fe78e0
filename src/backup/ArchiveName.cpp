/*
 * Builds and recognizes archive file names: a twelve-character prefix of "FB", the date, the kind
 * letter and "v", then a three-digit serial and the extension. nextArchiveName lists the directory
 * under that prefix and returns one past the highest serial it finds there.
 */
#include "backup/ArchiveName.h"

#include "app/Conversions.h"

#include <QDir>

namespace tekvora::backup {

namespace {
// "FB" (2) + yyyyMMdd (8) + kind letter (1) + "v" (1) = 12, so the serial starts at index 12.
constexpr int kPrefixLength = 12;
constexpr int kSerialLength = 3;
// Index 10 follows "FB" and the eight date digits.
constexpr int kKindLetterIndex = 10;
} // namespace

QString archiveNamePrefix(const QDate &date, app::BackupScope kind)
{
    return QStringLiteral("FB") + date.toString(QStringLiteral("yyyyMMdd")) + app::backupScopeLetter(kind)
           + QLatin1Char('v');
}

QString nextArchiveName(const QString &dir, const QDate &date, app::BackupScope kind)
{
    const QString prefix = archiveNamePrefix(date, kind);
    int next = 0;
    const QStringList found = QDir(dir).entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : found) {
        if (!name.startsWith(prefix))
            continue; // the mask ignores case, the rule does not
        // With serials 000 and 007 present, next ends at 8.
        next = qMax(next, app::textToInt(name.mid(kPrefixLength, kSerialLength)) + 1);
    }
    return prefix + app::intZeros(next, kSerialLength) + QLatin1Char('.') + kArchiveExtension;
}

bool isArchiveName(const QString &name)
{
    return name.size() == kArchiveNameLength && !name.startsWith(QLatin1Char('.'))
           && name.endsWith(QLatin1Char('.') + kArchiveExtension, Qt::CaseInsensitive);
}

QChar archiveKindLetter(const QString &name)
{
    return name.size() > kKindLetterIndex ? name.at(kKindLetterIndex) : QChar();
}

} // namespace tekvora::backup
