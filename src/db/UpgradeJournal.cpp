/*
 * Reads and writes the journal of an interrupted database upgrade as a small text file of
 * "key=value" lines. It records the old database version, whether the client is new, the backup
 * directory and the stage reached. read accepts the file only when it has a version that parses, a
 * stage that is BackingUp or BackedUp, and a non-empty backup path; anything else gives nullopt.
 * write replaces the file through QSaveFile, and remove counts a missing file as success.
 */
#include "db/UpgradeJournal.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace tekvora::db {

namespace {
// These key words are the exact text stored in the file; changing any of them makes existing
// journal files unreadable.
const QString kVersionKey = QStringLiteral("Version");
const QString kNewClientKey = QStringLiteral("Neu");
const QString kBackupKey = QStringLiteral("Sicherung");
const QString kStageKey = QStringLiteral("Stand");
} // namespace

std::optional<UpgradeJournal> UpgradeJournal::read(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    UpgradeJournal journal;
    bool haveVersion = false;
    bool haveStage = false;
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // The line is split at the first '=' only, so a value may itself contain '=':
        // "Sicherung=a=b" gives the backup path "a=b". Lines without '=' and unknown keys are
        // skipped, and a repeated key overrides the earlier one.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        if (key == kVersionKey) {
            journal.oldVersion = value.toInt(&haveVersion);
        } else if (key == kNewClientKey) {
            // Only the exact text "1" means a new client; any other value, such as "true", reads
            // as false.
            journal.newClient = value == QLatin1String("1");
        } else if (key == kBackupKey) {
            journal.backupDir = value;
        } else if (key == kStageKey) {
            const int stage = value.toInt(&haveStage);
            // A stage that parses but is neither of the two known stages clears haveStage, which
            // makes read reject the whole journal.
            haveStage = haveStage && (stage == int(Stage::BackingUp) || stage == int(Stage::BackedUp));
            journal.stage = Stage(stage);
        }
    }
    if (!haveVersion || !haveStage || journal.backupDir.isEmpty())
        return std::nullopt;
    return journal;
}

bool UpgradeJournal::write(const QString &file) const
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&out);
    stream << kVersionKey << '=' << oldVersion << '\n'
           << kNewClientKey << '=' << (newClient ? 1 : 0) << '\n'
           << kBackupKey << '=' << backupDir << '\n'
           << kStageKey << '=' << int(stage) << '\n';
    stream.flush();
    // The file is committed only when the stream reported no error. Without commit, QSaveFile
    // throws away its temporary file and leaves the previous journal untouched.
    return stream.status() == QTextStream::Ok && out.commit();
}

bool UpgradeJournal::remove(const QString &file)
{
    // True when there is nothing to remove; false only when an existing file could not be deleted.
    return !QFile::exists(file) || QFile::remove(file);
}

} // namespace tekvora::db
