/*
 * Fills the selection grid with the archives of the current kind and destination. It keeps the
 * comment memo and the subclass hook in step with the current row. list() asks the subclass for
 * the directory, caption, wanted version and order, then keeps the result in m_listed. Grid rows
 * are indices into that list, so rows past its end have no archive. showRow reads the current
 * archive's comment from its file in the listed directory.
 */
#include "backup/ui/BackupListDialog.h"

#include "app/Conversions.h"
#include "backup/BackupTexts.h"
#include "backup/ui/BackupGrid.h"

#include <QPlainTextEdit>

namespace tekvora::backup {

BackupListDialog::BackupListDialog(app::ClientDirs &dirs, app::UserPrompt &prompt, const QString &section,
                                   const QStringList &extraHeadings, QWidget *parent)
    : BackupDialog(dirs, prompt, section, parent), m_comment(new QPlainTextEdit(this))
{
    // The four fixed columns are 19, 7, 12 and 40 characters wide; each extra heading adds a
    // column of 10.
    QList<int> widths{19, 7, 12, 40};
    for (qsizetype i = 0; i < extraHeadings.size(); ++i)
        widths << 10;
    m_selection = new BackupGrid(QStringLiteral("StringGrid1"),
                                 QStringList{QStringLiteral("Sicherungsname"), QStringLiteral("Version"),
                                             texts::fileSizeColumn, QStringLiteral("Kurzbeschreibung")}
                                     + extraHeadings,
                                 widths, this);
    m_comment->setObjectName(QStringLiteral("mmKommentar"));
    m_comment->setReadOnly(true);
    m_comment->setMaximumHeight(80);
    connect(m_selection, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
}

void BackupListDialog::list()
{
    QString caption;
    listTarget(&m_listDirectory, &caption);
    // An empty directory, as for the vault, gives an empty list without asking listArchives.
    m_listed = m_listDirectory.isEmpty() ? QList<ListedArchive>{}
                                         : listArchives(m_listDirectory, kind(), wantedVersion(), listOrder());
    // The grid keeps at least one row even when nothing is listed, so row 0 can still become
    // current.
    m_selection->reset(int(qMax<qsizetype>(1, m_listed.size())));
    for (int row = 0; row < m_listed.size(); ++row) {
        const ListedArchive &archive = m_listed.at(row);
        m_selection->setCells(
            row, {archive.name, archive.version, app::intThousands(archive.size, 12), archive.description});
    }
    setWindowTitle(caption);
    m_selection->setCurrentCell(0, 0);
    // Called directly because currentCellChanged fires only when the current cell actually
    // changes, which it does not if it already was 0,0.
    showRow(0);
}

void BackupListDialog::pathChanged(BackupPathKind kind)
{
    // Lists again only when the changed path is the one in use: the backup path with destination
    // 0, the export path with any other destination.
    if ((kind == BackupPathKind::Backup) == (destination() == 0))
        list();
}

void BackupListDialog::showEvent(QShowEvent *event)
{
    BackupDialog::showEvent(event);
    list();
}

const ListedArchive *BackupListDialog::archiveOf(int row) const
{
    // Rows outside the listed archives, such as the single empty row of an empty list, give null.
    return row >= 0 && row < m_listed.size() ? &m_listed.at(row) : nullptr;
}

int BackupListDialog::currentRow() const
{
    return m_selection->currentRow();
}

void BackupListDialog::showRow(int row)
{
    const ListedArchive *archive = archiveOf(row);
    // The listed directory ends in "/", so appending the name gives the archive's path.
    m_comment->setPlainText(archive ? archiveComment(m_listDirectory + archive->name) : QString());
    rowShown(row);
}

} // namespace tekvora::backup
