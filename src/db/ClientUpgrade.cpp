/*
 * Creates or upgrades a client's database to kCurrentDatabaseVersion, with a journal beside the
 * data directory that lets an interrupted run be repeated. run takes the client lock, reads and
 * checks the journal, and then either starts upgrade or calls resume. upgrade writes the journal
 * before it copies the data directory to the backup, and marks it BackedUp only once the copy is
 * complete. rebuild then empties the data directory, copies the template database in and migrates
 * the old records from the backup. Any failure in rebuild calls restore, which copies the backup
 * back. noted collects failures that do not stop the run in m_problems, and step reports each
 * UpgradeStep to stepHook.
 */
#include "db/ClientUpgrade.h"

#include "app/AppTexts.h"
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

namespace {

/// Removes a tree of our own; only the files that stayed are worth telling.
app::Result<> removedTree(const QString &dir)
{
    // Only deleteTree's error is passed on. Its bool value is dropped here, unlike in
    // offerBackupDeletion, which registers the directory for later deletion when that value is
    // false.
    if (const app::Result<bool> removed = app::deleteTree(dir); !removed)
        return removed.error();
    return {};
}

} // namespace

// The members are references, so the directories, prompt and progress objects passed in must
// outlive this object.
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

app::Result<> ClientUpgrade::run()
{
    // Cleared so that a second run reports only its own problems.
    m_problems.clear();
    // One upgrade, backup or restore of the client at a time. A start while another copy backs up
    // goes on when the tables need no work.
    app::ClientDataLock lock(m_dirs);
    // When another process holds the lock, the run still succeeds if there is no journal and the
    // stored version is already current. Otherwise the lock failure is returned.
    if (const app::Result<> locked = lock.acquire(); !locked) {
        if (!QFileInfo::exists(journalFile(m_dirs)) && app::readDatabaseVersion(m_dirs) >= kCurrentDatabaseVersion)
            return {};
        return locked;
    }
    std::optional<UpgradeJournal> journal = UpgradeJournal::read(journalFile(m_dirs));
    if (journal) {
        // A stale or planted journal must not empty the data directory or delete anything else.
        if (const app::Result<> trusted = checkUpgradeJournal(*journal, m_dirs); !trusted)
            return trusted;
    }
    // A journal still in BackingUp means the copy never finished. The partial copy and the journal
    // are removed, and the run starts over as a fresh upgrade from the version on disk. If the
    // journal cannot be removed, the run fails with an empty message.
    if (journal && journal->stage == UpgradeJournal::Stage::BackingUp) {
        // Only the copy was under way: the data directory is as it was, the partial copy ours.
        noted(removedTree(journal->backupDir));
        if (!UpgradeJournal::remove(journalFile(m_dirs)))
            return app::failure(QString());
        journal.reset();
    }
    // On resume the journal's oldVersion counts, not "Version.Dat". After a crash past
    // VersionWritten the file already reads 126, yet the rebuild must start again from the backup
    // of, say, 125.
    const int version = journal ? journal->oldVersion : app::readDatabaseVersion(m_dirs);
    if (!journal && version >= kCurrentDatabaseVersion)
        return {};
    // rebuild copies templateDataDir, so the template has to exist before anything is touched.
    if (const app::Result<> templates = ensureClientTemplates(m_dirs); !templates)
        return templates;

    MaintenanceScope maintenance;
    // 126 / 100.0 with two decimals gives "1.26" for the caption.
    const QString versionText = QString::number(kCurrentDatabaseVersion / 100.0, 'f', 2);
    m_progress.open(QStringLiteral("Tekvora ") + m_programVersion + QStringLiteral(": ")
                        + texts::caption.arg(versionText),
                    texts::firstLine);
    const app::Result<> done = journal ? resume(*journal) : upgrade(version);
    m_progress.close();
    return done;
}

app::Result<> ClientUpgrade::upgrade(int oldVersion)
{
    UpgradeJournal journal;
    journal.oldVersion = oldVersion;
    // A client whose data directory has no database gets the template only, and no migration.
    journal.newClient = !holdsDatabase(m_dirs.dataDir());
    journal.backupDir = backupDirFor(m_dirs, oldVersion);
    if (journal.newClient)
        if (const app::Result<> prepared = prepareNewClient(); !prepared)
            return prepared;

    m_progress.setText(texts::backingUp);
    // The journal is written before the copy starts, so a crash during the copy leaves a journal
    // for the next run to find.
    if (!moveAsideIfUsed(journal.backupDir) || !journal.write(journalFile(m_dirs)))
        return app::failure(QString());
    step(UpgradeStep::BackupStarted);
    app::Result<> copied = app::forceDirs(journal.backupDir)
                               ? app::copyTree(m_dirs.dataDir(), journal.backupDir)
                               : app::failure(app::texts::dirCouldNotBeCreated(journal.backupDir));
    step(UpgradeStep::BackupCopied);
    // The stage becomes BackedUp only after a complete copy. If this write fails, the copy counts
    // as failed, because a later resume would otherwise trust a backup the journal cannot vouch
    // for.
    journal.stage = UpgradeJournal::Stage::BackedUp;
    if (copied && !journal.write(journalFile(m_dirs)))
        copied = app::failure(QString());
    if (!copied) {
        // The data directory was not touched: drop the partial copy instead of putting it back.
        noted(removedTree(journal.backupDir));
        UpgradeJournal::remove(journalFile(m_dirs));
        return copied;
    }
    step(UpgradeStep::BackupRecorded);
    return rebuild(journal);
}

app::Result<> ClientUpgrade::resume(const UpgradeJournal &journal)
{
    m_progress.setText(texts::resumingUpgrade);
    // A crash may have hit while the new client's directories were being prepared, so they are
    // prepared again.
    if (journal.newClient)
        if (const app::Result<> prepared = prepareNewClient(); !prepared)
            return prepared;
    return rebuild(journal);
}

app::Result<> ClientUpgrade::prepareNewClient()
{
    m_progress.setText(texts::newClient.arg(app::ClientDirs::clientTag(m_dirs.client())));
    const app::Result<QStringList> prepared = app::prepareClientDirs(m_dirs, m_privateDir, m_prompt);
    if (!prepared)
        return prepared.error();
    // The texts returned are problems that did not stop the run, and they are kept for the caller.
    m_problems << prepared.value();
    copyAuxiliaryDirs();
    return {};
}

void ClientUpgrade::copyAuxiliaryDirs()
{
    m_progress.setText(texts::copyingAuxDirs);
    const std::pair<QString, QString> copies[] = {{m_dirs.templatePrintFormDir(), m_dirs.printFormDir()},
                                                  {m_dirs.templateImexDir(), m_dirs.imexDir()}};
    for (const auto &[source, target] : copies) {
        // A failed copy is recorded as a problem and the loop goes on with the next pair.
        if (!copyMissingFiles(source, target))
            m_problems << texts::auxDirNotCopied.arg(source, target);
    }
}

app::Result<> ClientUpgrade::rebuild(const UpgradeJournal &journal)
{
    emptyDataDir();
    step(UpgradeStep::DataEmptied);
    m_progress.setText(texts::creatingTables);
    app::Result<> done = app::copyTree(m_dirs.templateDataDir(), m_dirs.dataDir());
    step(UpgradeStep::TemplateCopied);
    QStringList leftBehind;
    // Records are migrated only for an existing client, and only if the template copy succeeded.
    if (done && !journal.newClient) {
        const QString dataDir = m_dirs.dataDir();
        RecordMigration migration(dataDir, databaseFilePath(dataDir), journal.backupDir,
                                  databaseFilePath(journal.backupDir), m_prompt, m_progress);
        // Reports TableMigrated after each carried-over table.
        migration.afterTable = [this](const QString &) { step(UpgradeStep::TableMigrated); };
        const app::Result<bool> migrated = migration.run();
        m_problems << migration.problems();
        // Ended by the user after a table's failure, which the question named.
        done = !migrated          ? app::Result<>(migrated.error())
               : migrated.value() ? app::Result<>()
                                  : app::failure(QString());
        step(UpgradeStep::RecordsMigrated);
        // The new version is written only after a successful migration, so an interrupted run
        // never looks current.
        if (done && !app::writeDatabaseVersion(m_dirs, kCurrentDatabaseVersion))
            done = app::failure(app::texts::fileNotWritten(m_dirs.versionFile()));
        step(UpgradeStep::VersionWritten);
        leftBehind = migration.tablesLeftBehind();
    }
    // On any failure the backup copy is put back. A failed restore leaves the journal, so the next
    // run tries again.
    if (!done) {
        restore(journal);
        return done;
    }
    // The journal goes only after success. Removing it ends the crash-safe window.
    UpgradeJournal::remove(journalFile(m_dirs));
    step(UpgradeStep::Finished);
    // A new client's backup is never offered for deletion.
    if (!journal.newClient)
        offerBackupDeletion(journal.backupDir, leftBehind);
    return {};
}

void ClientUpgrade::emptyDataDir()
{
    // Only the database's own files: anything else the user put there stays where it is.
    m_progress.setText(texts::emptying.arg(m_dirs.dataDir()));
    noted(removeDatabaseFiles(m_dirs.dataDir()));
}

void ClientUpgrade::restore(const UpgradeJournal &journal)
{
    m_progress.setText(texts::restoring);
    // The new database files go first: a journal or "Version.Dat" left beside the old database
    // would corrupt it or make it look current.
    noted(removeDatabaseFiles(m_dirs.dataDir()));
    step(UpgradeStep::RestoreEmptied);
    // The journal is removed only when the backup is fully back. Otherwise it stays, and the next
    // run resumes from the backup.
    if (noted(app::copyTree(journal.backupDir, m_dirs.dataDir())))
        UpgradeJournal::remove(journalFile(m_dirs));
}

void ClientUpgrade::offerBackupDeletion(const QString &backupDir, const QStringList &tablesLeftBehind)
{
    // Tables that were not carried over still live only in the backup, so it is kept without
    // asking.
    if (!tablesLeftBehind.isEmpty()) {
        m_progress.setText(texts::backupKept.arg(backupDir));
        return;
    }
    if (!m_prompt.confirm(texts::deleteBackups, app::UserPrompt::Preset::No))
        return;
    const app::Result<bool> removed = app::deleteTree(backupDir);
    if (!removed)
        m_problems << removed.errorText();
    // Both an error and a false value leave the directory registered for deletion later.
    if (!removed.valueOr(false))
        app::registerDirsForDeletion(m_dirs, backupDir);
}

bool ClientUpgrade::noted(const app::Result<> &done)
{
    // A failure with empty text counts as already told to the user, so it is not added.
    if (!done && !done.errorText().isEmpty())
        m_problems << done.errorText();
    return done.ok();
}

void ClientUpgrade::step(UpgradeStep reached)
{
    // stepHook may be unset, and then the step is only passed over.
    if (stepHook)
        stepHook(reached);
}

} // namespace tekvora::db
