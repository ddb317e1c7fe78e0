#pragma once

#include "backup/ui/BackupListDialog.h"

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tekvora::backup {

class StoreSession;

/// "Datenrestauration": lists the archives of a kind in the backup or export directory (or fetches
/// one from the FTP vault, "Tresor") and restores the chosen one, showing every file with its result
/// in a second grid. The store is closed while its files are replaced. "Lesbare Dateien retten" copies the
/// intact files of the chosen archive into a new folder instead. Placed in section "DsRest".
class TF_DsRest : public BackupListDialog
{
    Q_OBJECT

public:
    /// `store`: the program's store around the restore; may be null when nothing is open.
    TF_DsRest(app::ClientDirs &dirs, app::UserPrompt &prompt, StoreSession *store, QWidget *parent = nullptr);

    /// A restore needs the data to itself: false, after the message, while another copy is connected.
    static bool mayOpen(const app::ClientDirs &dirs, app::UserPrompt &prompt);

    void btnStartClick();
    void btnSalvageClick();
    /// Tests answer the folder selection without a dialog.
    void setDirectoryChooser(std::function<bool(QString &dir)> chooser) { m_chooseDirectory = std::move(chooser); }

    BackupGrid *restoreGrid() const { return m_restoreGrid; }

protected:
    void listTarget(QString *directory, QString *caption) const override;
    int wantedVersion() const override;
    Qt::SortOrder listOrder() const override { return Qt::DescendingOrder; }
    void rowShown(int row) override;

private:
    QString captionPrefix() const;
    /// The name of the archive to restore from the vault; empty when none came.
    QString fetchFromVault();
    void restoreArchive(const QString &directory, const QString &name);

    StoreSession *m_store;
    QLineEdit *m_description;
    BackupGrid *m_restoreGrid;
    QProgressBar *m_progress;
    QPushButton *m_start;
    QPushButton *m_salvage;
    QPushButton *m_close;
    std::function<bool(QString &)> m_chooseDirectory;
};

} // namespace tekvora::backup
