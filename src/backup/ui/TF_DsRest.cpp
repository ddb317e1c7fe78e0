/*
 * Implements the restore dialog on top of the shared archive list. Start restores the current
 * row's archive from the backup or export directory. For the vault it first downloads an archive
 * into the backup directory and, after a confirmation, restores it from there. During a restore
 * the selection grid is swapped for the restore grid, which a GridFiller fed by ArchiveRestore
 * fills row by row, and Start, Close and closing are blocked until the run ends. Salvage copies
 * the readable files of the current archive into a folder taken from the replaceable directory
 * chooser.
 */
#include "backup/ui/TF_DsRest.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/Conversions.h"
#include "app/PathUtils.h"
#include "app/UserPrompt.h"
#include "app/ui/ChooseDirectory.h"
#include "app/ui/MessageDialogs.h"
#include "app/ui/ProgressBarSink.h"
#include "app/ui/WaitCursor.h"
#include "backup/ArchiveReader.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupRun.h"
#include "backup/BackupTexts.h"
#include "backup/ui/BackupGrid.h"
#include "backup/ui/VaultSeam.h"
#include "db/ClientUpgrade.h"
#include "db/SessionMarker.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace tekvora::backup {

namespace {

// Fills the restore grid: a row per file with its target, then its result.
class GridFiller : public RestoreObserver
{
public:
    explicit GridFiller(BackupGrid &grid) : m_grid(grid) {}

    // opened must come before any fileStarted, since those look their entries up in the table kept
    // here.
    void opened(const TDsTable &table) override
    {
        m_table = table;
        // Three rows beyond the entries leave room for the finish line, which restoreArchive
        // writes at the row just after the last file.
        m_grid.reset(int(table.size()) + 3);
    }
    void fileStarted(int index, const QString &targetDir) override
    {
        const TDsFileEntry &entry = m_table.at(index);
        m_grid.setCells(index, {targetDir, entry.fileName, app::intThousands(entry.size, 12),
                                app::intThousands(entry.compressedSize, 12), QString()});
        m_grid.keepVisible(index);
    }
    void fileFinished(int index, bool ok) override
    {
        m_grid.setCell(index, 4, ok ? texts::resultOk : texts::resultFailed);
    }

    // Gives 0 when opened never came, so the finish line then goes to row 0.
    int entries() const { return int(m_table.size()); }

private:
    BackupGrid &m_grid;
    TDsTable m_table;
};

} // namespace

// By default the salvage folder is picked with a dialog starting in the home directory;
// setDirectoryChooser replaces it.
TF_DsRest::TF_DsRest(app::ClientDirs &dirs, app::UserPrompt &prompt, StoreSession *store, QWidget *parent)
    : BackupListDialog(dirs, prompt, QStringLiteral("DsRest"), {}, parent),
      m_store(store),
      m_description(new QLineEdit(this)),
      m_restoreGrid(new BackupGrid(QStringLiteral("StringGrid2"),
                                   {texts::directoryColumn, texts::fileNameColumn, texts::fileSizeColumn,
                                    texts::compressedColumn, QStringLiteral("Ergebnis      ")},
                                   {20, 24, 12, 12, 14}, this)),
      m_progress(new QProgressBar(this)),
      m_start(new QPushButton(texts::startButton, this)),
      m_salvage(new QPushButton(texts::salvageButton, this)),
      m_close(new QPushButton(app::texts::closeButtonAltC, this)),
      m_chooseDirectory(
          [this](QString &dir) { return app::chooseDirectory(dir, QDir::homePath(), this, texts::pickSalvageFolder); })
{
    setObjectName(QStringLiteral("TF_DsRest"));
    m_description->setObjectName(QStringLiteral("edBeschreibung"));
    m_description->setReadOnly(true);
    // Hidden until a restore runs; restoreArchive shows it in place of the selection grid.
    m_restoreGrid->hide();
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_start->setObjectName(QStringLiteral("btnStart"));
    m_salvage->setObjectName(QStringLiteral("btnSalvage"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_start, &QPushButton::clicked, this, &TF_DsRest::btnStartClick);
    connect(m_salvage, &QPushButton::clicked, this, &TF_DsRest::btnSalvageClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    layOut(createDestinationGroup(texts::restoreTitle,
                                  {texts::destinationBackup, texts::destinationExport, texts::destinationVault}),
           createTextFields(m_description, m_comment), {selectionGrid(), m_restoreGrid}, m_progress,
           {m_start, m_salvage, m_close});
}

bool TF_DsRest::mayOpen(const app::ClientDirs &dirs, app::UserPrompt &prompt)
{
    // Any other user connected to the data directory refuses the dialog with the error message.
    if (db::otherConnectedUsers(dirs.dataDir()) == 0)
        return true;
    prompt.error(texts::otherUsersConnected);
    return false;
}

void TF_DsRest::listTarget(QString *directory, QString *caption) const
{
    switch (BackupDestination(destination())) {
    case BackupDestination::Backup:
        *directory = app::withSlash(m_dirs.backupDir());
        break;
    case BackupDestination::Export:
        *directory = app::withSlash(m_dirs.exportDir());
        break;
    case BackupDestination::Vault:
        // An empty directory makes the base class list nothing, since vault archives come only
        // through fetchFromVault.
        directory->clear();
        break;
    }
    *caption = captionPrefix();
}

QString TF_DsRest::captionPrefix() const
{
    switch (BackupDestination(destination())) {
    case BackupDestination::Export:
        return texts::restoreFromExport;
    case BackupDestination::Vault:
        return texts::restoreFromVault(vault().accountDescription());
    case BackupDestination::Backup:
        break;
    }
    return texts::restoreFromBackup;
}

int TF_DsRest::wantedVersion() const
{
    // In service mode 0 is asked for, as in the delete dialog, which lists any version; otherwise
    // only archives of the current database version are listed.
    return app::appState().startup.serviceMode ? 0 : db::kCurrentDatabaseVersion;
}

void TF_DsRest::rowShown(int row)
{
    const ListedArchive *archive = archiveOf(row);
    m_description->setText(archive ? archive->description : QString());
    // Salvage is possible only while the current row holds a listed archive.
    m_salvage->setEnabled(archive != nullptr);
}

void TF_DsRest::btnStartClick()
{
    if (BackupDestination(destination()) != BackupDestination::Vault) {
        // The name comes from column 0 of the current row of the selection grid.
        restoreArchive(listDirectory(), selectionGrid()->cell(currentRow(), 0));
    } else if (const QString name = fetchFromVault();
               !name.isEmpty() && m_prompt.confirm(texts::activateQuestion, app::UserPrompt::Preset::No)) {
        restoreArchive(app::withSlash(m_dirs.backupDir()), name);
    }
    // Reached in every branch, so the dialog closes after Start whether or not anything was
    // restored.
    accept();
}

void TF_DsRest::btnSalvageClick()
{
    const ListedArchive *archive = archiveOf(currentRow());
    QString folder;
    // Nothing happens without a listed archive or when the chooser gives no folder.
    if (!archive || !m_chooseDirectory(folder))
        return;
    setBusy(true);
    // The lambda's scope ends the wait cursor and the progress sink before the result is shown.
    const app::Result<SalvageReport> salvaged = [&] {
        app::WaitCursor wait;
        app::ProgressBarSink progress(*m_progress);
        ArchiveRestore restore(m_dirs, m_prompt, progress);
        return restore.salvage(listDirectory() + archive->name, folder);
    }();
    setBusy(false);
    if (!salvaged) {
        app::showSoundMessage(true, salvaged.errorText(), 3, this);
        return;
    }
    const SalvageReport &report = salvaged.value();
    // Damaged files turn the message into an error message.
    const bool damaged = !report.damaged.isEmpty();
    app::showSoundMessage(damaged, texts::filesSalvaged(report.saved, report.folder, report.damaged), damaged ? 3 : 1,
                          this);
}

QString TF_DsRest::fetchFromVault()
{
    if (!vault().chooseAccount(this)) {
        m_prompt.error(texts::vaultAccountFailed);
        return {};
    }
    // The caption is refreshed after choosing, so it shows the chosen account.
    setWindowTitle(captionPrefix());
    const std::optional<QString> name = vault().download(kind(), app::withSlash(m_dirs.backupDir()), this);
    if (!name)
        return {};
    const QString path = app::withSlash(m_dirs.backupDir()) + *name;
    const std::optional<ArchiveHeader> header = readArchiveHeader(path);
    QStringList cells{*name};
    // Version, size and description appear only when the downloaded archive's header reads and
    // passes the listing test; otherwise the row shows just the name.
    if (header && passesListingTest(*header, wantedVersion()))
        cells << header->version << app::intThousands(QFileInfo(path).size(), 12) << header->description;
    // The selection grid is replaced by the one downloaded archive; btnStartClick restores it by
    // the returned name, not by the grid.
    selectionGrid()->reset(1);
    selectionGrid()->setCells(0, cells);
    return *name;
}

void TF_DsRest::restoreArchive(const QString &directory, const QString &name)
{
    setWindowTitle(texts::captionWithName(captionPrefix(), name));
    selectionGrid()->hide();
    // Starts at 100 rows; GridFiller::opened resizes the grid to the archive's entries.
    m_restoreGrid->reset(100);
    m_restoreGrid->show();
    m_start->setEnabled(false);
    m_close->setEnabled(false);
    setBusy(true);

    GridFiller filler(*m_restoreGrid);
    // Starts as a success without a RestoreDone, which shows no message below.
    app::Result<std::optional<RestoreDone>> restored = std::optional<RestoreDone>();
    {
        app::WaitCursor wait;
        app::ProgressBarSink progress(*m_progress);
        ArchiveRestore restore(m_dirs, m_prompt, progress);
        restore.observer = &filler;
        // Passed even when null, when no store is open.
        restore.store = m_store;
        // The dialog's object name is passed as the journal source.
        restore.journalSource = objectName();
        restored = restore.restoreUndoably(directory + name, QDateTime::currentDateTime());
    }
    // Written after failures too, at the row just after the last file.
    m_restoreGrid->setCell(filler.entries(), 1, texts::restoreFinished);
    if (!restored) {
        app::showSoundMessage(true, restored.errorText(), 3, this);
    } else if (const std::optional<RestoreDone> &done = restored.value()) {
        QString text = texts::filesRestored(done->files);
        if (!done->undoBackup.isEmpty())
            text += u'\n' + texts::undoBackupNamed(QFileInfo(done->undoBackup).fileName());
        app::showSoundMessage(false, text, 1, this);
    }

    // Undoes every step taken before the restore so the list can be used again.
    setBusy(false);
    m_start->setEnabled(true);
    m_close->setEnabled(true);
    m_restoreGrid->hide();
    selectionGrid()->show();
}

} // namespace tekvora::backup
