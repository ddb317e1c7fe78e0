#pragma once

#include "backup/BackupListing.h"
#include "backup/ui/BackupDialog.h"

class QPlainTextEdit;

namespace tekvora::backup {

class BackupGrid;

/// What the restore and delete dialogs share: the list of the archives of the chosen kind in the
/// directory of the chosen destination, sorted by name, always at least one row, and the comment
/// of the current row's archive.
class BackupListDialog : public BackupDialog
{
    Q_OBJECT

public:
    BackupGrid *selectionGrid() const { return m_selection; }
    /// The directory listed last, ending in "/"; empty when nothing is listed ("Tresor").
    QString listDirectory() const { return m_listDirectory; }
    /// Lists again: on activation, when the kind or the destination changes, after a path change.
    void list();

protected:
    BackupListDialog(app::ClientDirs &dirs, app::UserPrompt &prompt, const QString &section,
                     const QStringList &extraHeadings, QWidget *parent);

    /// The directory to list and the caption for the current destination; an empty directory lists
    /// nothing.
    virtual void listTarget(QString *directory, QString *caption) const = 0;
    virtual int wantedVersion() const = 0;
    virtual Qt::SortOrder listOrder() const = 0;
    /// The current row changed; the comment field already shows its archive's comment.
    virtual void rowShown(int row) { Q_UNUSED(row) }

    void choiceChanged() override { list(); }
    void pathChanged(BackupPathKind kind) override;
    void showEvent(QShowEvent *event) override;

    /// The listed archive of a row, as listed; nullopt for the empty row.
    const ListedArchive *archiveOf(int row) const;
    int currentRow() const;

    QPlainTextEdit *m_comment;

private:
    void showRow(int row);

    BackupGrid *m_selection;
    QString m_listDirectory;
    QList<ListedArchive> m_listed;
};

} // namespace tekvora::backup
