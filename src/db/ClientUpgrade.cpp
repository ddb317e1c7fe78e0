#include "db/ClientUpgrade.h"

#include "app/ClientDataLock.h"
#include "app/ClientSetup.h"
#include "app/FileUtils.h"
#include "app/SettingsMarkers.h"
#include "app/UserPrompt.h"
#include "app/VersionFile.h"
#include "db/ClientTemplates.h"
#include "db/Database.h"
#include "db/Maintenance.h"

#include "db/DbTexts.h"
#include "db/RecordMigration.h"
#include "db/UpgradeFiles.h"
#include "db/UpgradeJournal.h"
#include "db/UpgradeJournalCheck.h"
#include "db/UpgradeProgress.h"

#include <QDir>
#include <QFileInfo>

namespace tekvora::db {

ClientUpgrade::ClientUpgrade(app::ClientDirs &dirs, app::PrivateDir &privateDir, const QString &programVersion,
                             app::UserPrompt &prompt, UpgradeProgress &progress)
    : m_dirs(dirs), m_privateDir(privateDir), m_programVersion(programVersion), m_prompt(prompt), m_progress(progress)
{
}

QString ClientUpgrade::journalFile(const app::ClientDirs &dirs)
{
    return dirs.root() + QStringLiteral("Update.") + app::ClientDirs::clientTag(dirs.client());
}

QString ClientUpgrade::backupDirFor(const app::ClientDirs &dirs, int oldVersion)
{
    return dirs.upgradeCopyDir(oldVersion);
}

bool ClientUpgrade::run()
{
    // One upgrade, backup or restore of the client at a time. A start while another copy backs up
    // goes on when the tables need no work.
    app::ClientDataLock lock(m_dirs);
    if (const app::Result<> locked = lock.acquire(); !locked) {
        if (!QFileInfo::exists(journalFile(m_dirs)) && app::readDatabaseVersion(m_dirs) >= kCurrentDatabaseVersion)
            return true;
        m_prompt.error(locked.errorText());
        return false;
    }
    std::optional<UpgradeJournal> journal = UpgradeJournal::read(journalFile(m_dirs));
    if (journal) {
        // A stale or planted journal must not empty the data directory or delete anything else.
        const app::Result<> trusted = checkUpgradeJournal(*journal, m_dirs);
        if (!trusted) {
            m_prompt.error(trusted.errorText());
            return false;
        }
    }
    if (journal && journal->stage == UpgradeJournal::Stage::BackingUp) {
        // Only the copy was under way: the data directory is as it was, the partial copy ours.
        app::deleteTree(m_prompt, journal->backupDir);
        if (!UpgradeJournal::remove(journalFile(m_dirs)))
            return false;
        journal.reset();
    }
    const int version = journal ? journal->oldVersion : app::readDatabaseVersion(m_dirs);
    if (!journal && version >= kCurrentDatabaseVersion)
        return true;
    if (!ensureClientTemplates(m_dirs, m_prompt))
        return false;

    MaintenanceScope maintenance;
    const QString versionText = QString::number(kCurrentDatabaseVersion / 100.0, 'f', 2);
    m_progress.open(QStringLiteral("Tekvora ") + m_programVersion + QStringLiteral(": ")
                        + texts::caption.arg(versionText),
                    texts::firstLine);
    const bool ok = journal ? resume(*journal) : upgrade(version);
    m_progress.close();
    return ok;
}

bool ClientUpgrade::upgrade(int oldVersion)
{
    UpgradeJournal journal;
    journal.oldVersion = oldVersion;
    journal.newClient = !holdsDatabase(m_dirs.dataDir());
    journal.backupDir = backupDirFor(m_dirs, oldVersion);
    if (journal.newClient && !prepareNewClient())
        return false;

    m_progress.setText(texts::backingUp);
    if (!moveAsideIfUsed(journal.backupDir) || !journal.write(journalFile(m_dirs)))
        return false;
    step(UpgradeStep::BackupStarted);
    bool copied = app::forceDirs(journal.backupDir) && app::copyTree(m_prompt, m_dirs.dataDir(), journal.backupDir);
    step(UpgradeStep::BackupCopied);
    journal.stage = UpgradeJournal::Stage::BackedUp;
    copied = copied && journal.write(journalFile(m_dirs));
    if (!copied) {
        // The data directory was not touched: drop the partial copy instead of putting it back.
        app::deleteTree(m_prompt, journal.backupDir);
        UpgradeJournal::remove(journalFile(m_dirs));
        return false;
    }
    step(UpgradeStep::BackupRecorded);
    return rebuild(journal);
}

bool ClientUpgrade::resume(const UpgradeJournal &journal)
{
    m_progress.setText(texts::resumingUpgrade);
    if (journal.newClient && !prepareNewClient())
        return false;
    return rebuild(journal);
}

bool ClientUpgrade::prepareNewClient()
{
    m_progress.setText(texts::newClient.arg(app::ClientDirs::clientTag(m_dirs.client())));
    if (!app::prepareClientDirs(m_dirs, m_privateDir, m_prompt))
        return false;
    copyAuxiliaryDirs();
    return true;
}

void ClientUpgrade::copyAuxiliaryDirs()
{
    m_progress.setText(texts::copyingAuxDirs);
    const std::pair<QString, QString> copies[] = {{m_dirs.templatePrintFormDir(), m_dirs.printFormDir()},
                                                  {m_dirs.templateImexDir(), m_dirs.imexDir()}};
    for (const auto &[source, target] : copies) {
        if (!copyMissingFiles(source, target))
            m_prompt.error(texts::auxDirNotCopied.arg(source, target));
    }
}

bool ClientUpgrade::rebuild(const UpgradeJournal &journal)
{
    emptyDataDir();
    step(UpgradeStep::DataEmptied);
    m_progress.setText(texts::creatingTables);
    bool ok = app::copyTree(m_prompt, m_dirs.templateDataDir(), m_dirs.dataDir());
    step(UpgradeStep::TemplateCopied);
    QStringList leftBehind;
    if (ok && !journal.newClient) {
        const QString dataDir = m_dirs.dataDir();
        RecordMigration migration(dataDir, databaseFilePath(dataDir), journal.backupDir,
                                  databaseFilePath(journal.backupDir), m_prompt, m_progress);
        migration.afterTable = [this](const QString &) { step(UpgradeStep::TableMigrated); };
        ok = migration.run();
        step(UpgradeStep::RecordsMigrated);
        ok = ok && app::writeDatabaseVersion(m_dirs, kCurrentDatabaseVersion);
        step(UpgradeStep::VersionWritten);
        leftBehind = migration.tablesLeftBehind();
    }
    if (!ok) {
        restore(journal);
        return false;
    }
    UpgradeJournal::remove(journalFile(m_dirs));
    step(UpgradeStep::Finished);
    if (!journal.newClient)
        offerBackupDeletion(journal.backupDir, leftBehind);
    return true;
}

void ClientUpgrade::emptyDataDir()
{
    // Only the database's own files: anything else the user put there stays where it is.
    m_progress.setText(texts::emptying.arg(m_dirs.dataDir()));
    removeDatabaseFiles(m_prompt, m_dirs.dataDir());
}

void ClientUpgrade::restore(const UpgradeJournal &journal)
{
    m_progress.setText(texts::restoring);
    // The new database files go first: a journal or "Version.Dat" left beside the old database
    // would corrupt it or make it look current.
    removeDatabaseFiles(m_prompt, m_dirs.dataDir());
    step(UpgradeStep::RestoreEmptied);
    if (app::copyTree(m_prompt, journal.backupDir, m_dirs.dataDir()))
        UpgradeJournal::remove(journalFile(m_dirs));
}

void ClientUpgrade::offerBackupDeletion(const QString &backupDir, const QStringList &tablesLeftBehind)
{
    if (!tablesLeftBehind.isEmpty()) {
        m_progress.setText(texts::backupKept.arg(backupDir));
        return;
    }
    if (!m_prompt.confirm(texts::deleteBackups, app::UserPrompt::Preset::No))
        return;
    if (!app::deleteTree(m_prompt, backupDir))
        app::registerDirsForDeletion(m_dirs, backupDir);
}

void ClientUpgrade::step(UpgradeStep reached)
{
    if (stepHook)
        stepHook(reached);
}

} // namespace tekvora::db
