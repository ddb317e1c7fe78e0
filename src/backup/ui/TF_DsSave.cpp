/*
 * Implements the backup dialog. prepare() presets the kind, destination and description and clears
 * the comment. Start checks the vault account when the vault is chosen, then run() drives a
 * BackupRun through preparing, the scan summary, the space check and writing, while a GridFiller
 * shows each file. run() returns whether the dialog may close; only a prepare error with code 0
 * keeps it open. While it runs, Start and Close are disabled and the busy flag blocks closing.
 */
#include "backup/ui/TF_DsSave.h"

#include "app/AppTexts.h"
#include "app/Conversions.h"
#include "app/UserPrompt.h"
#include "app/ui/MessageDialogs.h"
#include "app/ui/ProgressBarSink.h"
#include "app/ui/SoundPlayer.h"
#include "app/ui/WaitCursor.h"
#include "backup/BackupRun.h"
#include "backup/BackupTexts.h"
#include "backup/ui/BackupGrid.h"
#include "backup/ui/VaultSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace tekvora::backup {

namespace {

// Fills the grid while the archive is written: before a file its row with 0 compressed, after it
// its compressed size and the new running total.
class GridFiller : public ArchiveWriteObserver
{
public:
    GridFiller(BackupGrid &grid, const QList<ScannedFile> &files) : m_grid(grid), m_files(files) {}

    void fileStarted(int index) override
    {
        const ScannedFile &file = m_files.at(index);
        m_grid.setCells(index, {file.shownDirectory, file.entry.fileName, app::intThousands(file.entry.size, 12),
                                app::intThousands(0, 12), app::intThousands(m_total, 14)});
        m_grid.keepVisible(index);
    }
    void fileWritten(int index, const TDsFileEntry &entry, qint64 total) override
    {
        m_total = total;
        // The size is written again from the written entry, replacing the scanned size shown
        // before.
        m_grid.setCell(index, 2, app::intThousands(entry.size, 12));
        m_grid.setCell(index, 3, app::intThousands(entry.compressedSize, 12));
        m_grid.setCell(index, 4, app::intThousands(total, 14));
    }

private:
    BackupGrid &m_grid;
    // Refers into the BackupRun's scan, so the filler must not outlive that run.
    const QList<ScannedFile> &m_files;
    qint64 m_total = 0;
};

} // namespace

TF_DsSave::TF_DsSave(app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : BackupDialog(dirs, prompt, QStringLiteral("DsSave"), parent),
      m_description(new QLineEdit(this)),
      m_comment(new QPlainTextEdit(this)),
      m_progress(new QProgressBar(this)),
      m_size(new QLabel(this)),
      m_grid(new BackupGrid(QStringLiteral("StringGrid1"),
                            {texts::directoryColumn, texts::fileNameColumn, texts::fileSizeColumn,
                             texts::compressedColumn, texts::totalSizeColumn},
                            {20, 24, 12, 12, 14}, this)),
      m_start(new QPushButton(texts::startButton, this)),
      m_close(new QPushButton(app::texts::closeButtonAltC, this))
{
    setObjectName(QStringLiteral("TF_DsSave"));
    // The caption starts with an empty archive name; run() fills in the real one.
    setWindowTitle(texts::captionWithName(texts::saveCaption, QString()));
    m_description->setObjectName(QStringLiteral("edBeschreibung"));
    m_description->setMaxLength(kDescriptionLength);
    m_comment->setObjectName(QStringLiteral("mmKommentar"));
    m_comment->setMaximumHeight(80);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_size->setObjectName(QStringLiteral("pnlGroesse"));
    m_size->setMinimumWidth(120);
    m_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_start->setObjectName(QStringLiteral("btnStart"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_start, &QPushButton::clicked, this, &TF_DsSave::btnStartClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    layOut(createDestinationGroup(texts::saveTitle,
                                  {texts::destinationBackup, texts::destinationExport, texts::destinationVault}),
           createTextFields(m_description, m_comment), {m_grid}, m_progress, {m_size, m_start, m_close});
}

void TF_DsSave::prepare(int kind, int destination, const QString &description)
{
    setKind(kind);
    setDestination(destination);
    m_description->setText(description);
    // Clears the comment left from an earlier run.
    m_comment->clear();
}

QString TF_DsSave::captionPrefix() const
{
    switch (BackupDestination(destination())) {
    case BackupDestination::Export:
        return texts::captionExport;
    case BackupDestination::Vault:
        return texts::captionVault(vault().accountDescription());
    case BackupDestination::Backup:
        break;
    }
    return texts::captionBackup;
}

void TF_DsSave::btnStartClick()
{
    // The account is chosen before anything is disabled; a failure leaves the dialog as it was.
    if (BackupDestination(destination()) == BackupDestination::Vault && !vault().chooseAccount(this)) {
        m_prompt.error(texts::vaultAccountFailed);
        return;
    }
    m_start->setEnabled(false);
    m_close->setEnabled(false);
    setBusy(true);
    const bool finished = run();
    setBusy(false);
    m_start->setEnabled(true);
    m_close->setEnabled(true);
    // The dialog stays open when run() says not finished.
    if (finished)
        accept();
}

bool TF_DsSave::run()
{
    // Clears the previous run's rows before anything else.
    m_grid->reset(0);
    BackupRequest request;
    request.kind = kind();
    request.destination = BackupDestination(destination());
    request.description = m_description->text();
    request.comment = m_comment->toPlainText();
    request.started = QDateTime::currentDateTime();
    BackupRun backup(m_dirs, request);
    // The wait cursor lasts until run() returns, through writing.
    app::WaitCursor wait;
    if (const app::Result<> prepared = backup.prepare(m_prompt); !prepared) {
        // A missing directory leaves the dialog open for another path.
        if (prepared.errorCode() == 0) {
            m_prompt.error(prepared.errorText());
            return false;
        }
        app::showSoundMessage(true, prepared.errorText(), 3, this);
        return true;
    }
    setWindowTitle(texts::captionWithName(captionPrefix(), backup.archiveName()));
    // Integer division gives whole kilobytes: a total of 5,000,000 bytes shows 4882.
    m_size->setText(texts::sizeInKilobytes(app::intThousands(backup.scan().totalSize / 1024, 0)));
    if (!backup.scan().refused.isEmpty())
        m_prompt.inform(texts::filesNotArchived(backup.scan().refused));
    // Without data, or when space looks short and the user declines, the dialog closes without
    // writing anything.
    if (!backup.hasData()
        || (!backup.spaceLooksSufficient() && !m_prompt.confirm(texts::spaceQuestion(backup.targetDir()))))
        return true;

    const int files = int(backup.scan().files.size());
    // Three spare rows leave room for the finish line written at row files.
    m_grid->reset(files + 3);
    GridFiller filler(*m_grid, backup.scan().files);
    app::ProgressBarSink progress(*m_progress);
    // The same prompt goes to writing, so write can ask the user too.
    const app::Result<TDsTable> written = backup.write(m_prompt, progress, &filler);
    if (!written) {
        app::showSoundMessage(true, written.errorText(), 3, this);
    } else {
        // The finish line goes into the row right after the last file and is scrolled into view.
        m_grid->setCell(files, 1, texts::backupFinished);
        m_grid->keepVisible(files);
        app::playSoundFile(m_dirs.soundFile(1));
        if (request.destination == BackupDestination::Vault)
            vault().offerUpload(backup.archivePath(), this);
    }
    // A write failure also returns true, so the dialog closes after its error message.
    return true;
}

} // namespace tekvora::backup
