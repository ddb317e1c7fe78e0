/*
 * Implements the delete dialog. Rows listed by the base class get a status column that the user
 * sets with double clicks or with keys caught by an event filter on the grid. The status text is
 * the only record of marking: the delete button reads it back from that column and deletes the
 * files of the marked rows. Unless the user declines the question, the button then closes the
 * dialog with accept, even when some deletions failed.
 */
#include "backup/ui/TF_DsDelete.h"

#include "app/AppTexts.h"
#include "app/FileUtils.h"
#include "app/PathUtils.h"
#include "app/UserPrompt.h"
#include "backup/BackupRun.h"
#include "backup/BackupTexts.h"
#include "backup/ui/BackupGrid.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

namespace tekvora::backup {

namespace {
// The status column follows the four base columns (name, version, size, description) as the one
// extra heading.
constexpr int kStatusColumn = 4;
}

TF_DsDelete::TF_DsDelete(app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : BackupListDialog(dirs, prompt, QStringLiteral("DsDelete"), {texts::statusHeading}, parent),
      m_delete(new QPushButton(app::texts::deleteButtonAltL, this)),
      m_close(new QPushButton(app::texts::closeButtonAltC, this))
{
    setObjectName(QStringLiteral("TF_DsDelete"));
    setExportPickerFallback(QDir::rootPath());
    selectionGrid()->setToolTip(texts::deleteHint);
    // The filter takes the grid's key presses before the grid handles them.
    selectionGrid()->installEventFilter(this);
    connect(selectionGrid(), &QTableWidget::cellDoubleClicked, this, [this](int row) { toggle(row); });
    m_delete->setObjectName(QStringLiteral("btnDelete"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_delete, &QPushButton::clicked, this, &TF_DsDelete::btnDeleteClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    layOut(createDestinationGroup(texts::deleteTitle, {texts::destinationBackup, texts::destinationExport}),
           createTextFields(nullptr, m_comment), {selectionGrid()}, nullptr, {m_delete, m_close});
}

void TF_DsDelete::listTarget(QString *directory, QString *caption) const
{
    const bool exportDir = BackupDestination(destination()) == BackupDestination::Export;
    *directory = app::withSlash(exportDir ? m_dirs.exportDir() : m_dirs.backupDir());
    *caption = exportDir ? texts::deleteFromExport : texts::deleteFromBackup;
}

QString TF_DsDelete::status(int row) const
{
    return selectionGrid()->cell(row, kStatusColumn);
}

void TF_DsDelete::setStatus(int row, bool marked)
{
    selectionGrid()->setCell(row, kStatusColumn, marked ? texts::markDelete : QString());
}

void TF_DsDelete::toggle(int row)
{
    // Any non-empty status counts as marked here and toggles to empty; only an empty status
    // becomes the mark.
    setStatus(row, status(row).isEmpty());
}

void TF_DsDelete::moveOn(int row)
{
    // Keeps the current column; on the last row the selection stays put.
    if (row + 1 < selectionGrid()->rowCount())
        selectionGrid()->setCurrentCell(row + 1, selectionGrid()->currentColumn());
}

bool TF_DsDelete::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other objects and events other than key presses go to the base class unchanged.
    if (watched != selectionGrid() || event->type() != QEvent::KeyPress)
        return BackupListDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab still leaves the grid; every other key is the grid's.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const int row = currentRow();
    const int rows = selectionGrid()->rowCount();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        toggle(row);
        moveOn(row);
        break;
    // J always marks and N always clears, whatever the row showed; both then move on like Enter.
    case Qt::Key_J:
        setStatus(row, true);
        moveOn(row);
        break;
    case Qt::Key_N:
        setStatus(row, false);
        moveOn(row);
        break;
    case Qt::Key_Up:
        if (row > 0)
            selectionGrid()->setCurrentCell(row - 1, selectionGrid()->currentColumn());
        break;
    case Qt::Key_Down:
        if (row + 1 < rows)
            selectionGrid()->setCurrentCell(row + 1, selectionGrid()->currentColumn());
        break;
    default:
        break;
    }
    // Every other key is consumed, so the grid's own keys such as Page Down or Home do nothing
    // here.
    return true;
}

void TF_DsDelete::btnDeleteClick()
{
    QList<int> marked;
    QStringList names;
    for (int row = 0; row < selectionGrid()->rowCount(); ++row) {
        // archiveOf skips rows that hold no listed archive, such as the empty placeholder row.
        const ListedArchive *archive = archiveOf(row);
        if (archive && status(row).trimmed() == texts::markDelete) {
            marked << row;
            names << archive->name;
        }
    }
    // With nothing marked no question is asked, and the dialog simply closes below; declining the
    // question keeps it open with the marks intact.
    if (!marked.isEmpty() && !m_prompt.confirm(texts::deleteArchivesQuestion(names), app::UserPrompt::Preset::No))
        return;
    QStringList deleted;
    for (const int row : std::as_const(marked)) {
        const QString name = archiveOf(row)->name;
        // A failed deletion reports the path and goes on with the remaining rows.
        if (app::deleteFileForced(listDirectory() + name)) {
            // The row's status becomes the deleted text, which no longer matches the mark.
            selectionGrid()->setCell(row, kStatusColumn, texts::deleted);
            deleted << name;
        } else {
            m_prompt.error(texts::archiveNotDeleted(listDirectory() + name));
        }
    }
    if (!deleted.isEmpty())
        m_prompt.inform(texts::archivesDeleted(deleted));
    accept();
}

} // namespace tekvora::backup
