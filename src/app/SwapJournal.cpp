/*
 * Reads and writes two small key=value text files. One is a journal holding a stage, four source
 * fields and a list of target paths with an existed flag. The other is a marker file inside a
 * directory holding the same source fields, one target and any number of file seals. Reading is
 * strict: an unknown key, a malformed target or a missing required field makes read return
 * nothing, while key order does not matter. Writing goes through QSaveFile and then a sync of the
 * directory. fileSeal and sealHolds fingerprint a file so a later check can tell whether it
 * changed.
 */
#include "app/SwapJournal.h"

#include "app/FileSync.h"
#include "app/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tekvora::app {

namespace {

const QString kStageKey = QStringLiteral("Stand");
const QString kClientKey = QStringLiteral("Mandant");
const QString kArchiveKey = QStringLiteral("Archiv");
const QString kChecksumKey = QStringLiteral("Pruefsumme");
const QString kIdKey = QStringLiteral("Kennung");
const QString kTargetKey = QStringLiteral("Ziel");
const QString kSealKey = QStringLiteral("Siegel");

// Both files hold a few short lines; anything longer is not ours.
constexpr int kMaxLines = 64;
constexpr int kMaxLineLength = 4096;
// Only the first 64 KiB are hashed, which bounds the cost of sealing large files. A change past
// that point is caught only through the size or the modification time.
constexpr qint64 kSealedBytes = 64 * 1024;

struct Line
{
    QString key;
    QString value;
};

std::optional<QList<Line>> readLines(const QString &file)
{
    const QFileInfo info(file);
    // Symbolic links and anything that is not a regular file are refused before reading.
    if (!info.isFile() || info.isSymLink())
        return std::nullopt;
    const std::optional<QStringList> lines = readTextLines(file, kMaxLines, kMaxLineLength);
    if (!lines)
        return std::nullopt;
    QList<Line> parsed;
    for (const QString &line : *lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without "=", or with "=" as the first character, are skipped. The value keeps
        // everything after the first "=", so "Ziel=1|/a=b" gives key "Ziel" and value "1|/a=b".
        if (equals > 0)
            parsed << Line{line.left(equals), line.mid(equals + 1)};
    }
    return parsed;
}

// The source's lines; false for any other key.
bool readSourceLine(SwapSource &source, const Line &line)
{
    // When a key repeats, the last line's value wins.
    QString *field = line.key == kClientKey     ? &source.client
                     : line.key == kArchiveKey  ? &source.archive
                     : line.key == kChecksumKey ? &source.checksum
                     : line.key == kIdKey       ? &source.id
                                                : nullptr;
    if (field)
        *field = line.value;
    return field != nullptr;
}

QStringList sourceLines(const SwapSource &source)
{
    return {kClientKey + u'=' + source.client, kArchiveKey + u'=' + source.archive,
            kChecksumKey + u'=' + source.checksum, kIdKey + u'=' + source.id};
}

bool writeLines(const QString &file, const QStringList &lines)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    // The file counts as written only when every byte went out, the commit replaced the old file,
    // and syncDirectory succeeded on the containing directory.
    return out.write(bytes) == bytes.size() && out.commit() && syncDirectory(QFileInfo(file).path());
}

} // namespace

bool SwapSource::isComplete() const
{
    return !client.isEmpty() && !archive.isEmpty() && !checksum.isEmpty() && !id.isEmpty();
}

std::optional<SwapJournal> SwapJournal::read(const QString &file)
{
    const std::optional<QList<Line>> lines = readLines(file);
    if (!lines)
        return std::nullopt;
    SwapJournal journal;
    bool haveStage = false;
    for (const Line &line : *lines) {
        if (line.key == kStageKey) {
            // Only the last "Stand" line decides: a non-number or a stage outside
            // Preparing..RollingBack clears haveStage, and the journal is then rejected below.
            const int stage = line.value.toInt(&haveStage);
            haveStage = haveStage && stage >= int(Stage::Preparing) && stage <= int(Stage::RollingBack);
            journal.stage = Stage(stage);
        } else if (line.key == kTargetKey) {
            const QString &value = line.value;
            // A target value has the form "<0|1>|path". For example, "1|/data/x" gives path
            // "/data/x" with existed set to true. The minimum length of 3 guarantees a non-empty
            // path.
            if (value.size() < 3 || value.at(1) != QLatin1Char('|') || (value.at(0) != u'0' && value.at(0) != u'1'))
                return std::nullopt;
            journal.targets << Target{value.mid(2), value.at(0) == QLatin1Char('1')};
        } else if (!readSourceLine(journal.source, line)) {
            return std::nullopt;
        }
    }
    // A journal needs a valid stage, at least one target and all four source fields.
    if (!haveStage || journal.targets.isEmpty() || !journal.source.isComplete())
        return std::nullopt;
    return journal;
}

bool SwapJournal::write(const QString &file) const
{
    // Lines are written as stage, then source, then targets. read accepts any order, so this order
    // is only a convention.
    QStringList lines{kStageKey + u'=' + QString::number(int(stage))};
    lines << sourceLines(source);
    for (const Target &target : targets)
        lines << kTargetKey + u'=' + (target.existed ? u'1' : u'0') + u'|' + target.path;
    return writeLines(file, lines);
}

QString SwapMarker::fileName()
{
    return QStringLiteral(".Wiederherstellung");
}

std::optional<SwapMarker> SwapMarker::read(const QString &dir)
{
    const std::optional<QList<Line>> lines = readLines(QDir(dir).filePath(fileName()));
    if (!lines)
        return std::nullopt;
    SwapMarker marker;
    for (const Line &line : *lines) {
        if (line.key == kTargetKey)
            marker.target = line.value;
        else if (line.key == kSealKey)
            marker.seals << line.value;
        else if (!readSourceLine(marker.source, line))
            return std::nullopt;
    }
    // The marker's target and complete source are required, but seals are optional.
    if (marker.target.isEmpty() || !marker.source.isComplete())
        return std::nullopt;
    return marker;
}

bool SwapMarker::write(const QString &dir) const
{
    QStringList lines = sourceLines(source);
    lines << kTargetKey + u'=' + target;
    for (const QString &seal : seals)
        lines << kSealKey + u'=' + seal;
    return writeLines(QDir(dir).filePath(fileName()), lines);
}

QString fileSeal(const QString &dir, const QString &fileName)
{
    // A name containing "|" would break the seal's field separator, and one containing "/" would
    // reach outside dir. An empty result never equals a stored seal, so sealHolds fails for such
    // names.
    if (fileName.isEmpty() || fileName.contains(u'|') || fileName.contains(u'/'))
        return {};
    QFile file(QDir(dir).filePath(fileName));
    const QFileInfo info(file.fileName());
    if (!info.isFile() || info.isSymLink() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray digest = QCryptographicHash::hash(file.read(kSealedBytes), QCryptographicHash::Sha256).toHex();
    // The seal is name|size|modification time in milliseconds|64 hex digits of SHA-256, for
    // example "Data.db|1048576|…|…".
    return QStringList{fileName, QString::number(info.size()), QString::number(info.lastModified().toMSecsSinceEpoch()),
                       QString::fromLatin1(digest)}
        .join(u'|');
}

bool sealHolds(const QString &dir, const QString &seal)
{
    // The file name is taken from the seal's first field. The seal holds only when all four
    // recomputed fields match the stored ones.
    return !seal.isEmpty() && fileSeal(dir, seal.section(u'|', 0, 0)) == seal;
}

} // namespace tekvora::app
