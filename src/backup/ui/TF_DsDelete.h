#pragma once

#include "backup/ui/BackupListDialog.h"

class QPushButton;

namespace tekvora::backup {

/// "Datensicherungen löschen": lists the archives of a kind of any version in the backup or export
/// directory, oldest first; the user marks rows "Löschen" (double click, Enter or Space, "J"/"N") and
/// "&Löschen" deletes them after one question for all of them (preset "Nein"), then says which were
/// deleted. Placed in section "DsDelete".
class TF_DsDelete : public BackupListDialog
{
    Q_OBJECT

public:
    TF_DsDelete(app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);

    void btnDeleteClick();

protected:
    void listTarget(QString *directory, QString *caption) const override;
    int wantedVersion() const override { return 0; }
    Qt::SortOrder listOrder() const override { return Qt::AscendingOrder; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setStatus(int row, bool marked);
    void toggle(int row);
    /// Moves to the next row unless the row is the last one.
    void moveOn(int row);
    QString status(int row) const;

    QPushButton *m_delete;
    QPushButton *m_close;
};

} // namespace tekvora::backup
