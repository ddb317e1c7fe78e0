#pragma once

#include "backup/ui/BackupDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tekvora::backup {

class BackupGrid;

/// "Datensicherung": writes one archive of the chosen kind into the backup directory ("Sicherung"),
/// the export directory ("Export") or the backup directory for the FTP vault ("Tresor"), showing
/// each file in a grid with its sizes and the running total. Placed in section "DsSave".
class TF_DsSave : public BackupDialog
{
    Q_OBJECT

public:
    TF_DsSave(app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);

    /// Kind 0 to 2 (any other value: "Bewegungsdaten"), destination, description; the comment is emptied.
    void prepare(int kind, int destination, const QString &description);

    void btnStartClick();

    BackupGrid *grid() const { return m_grid; }

private:
    QString captionPrefix() const;
    /// The run behind "&Start"; true when the dialog closes afterwards.
    bool run();

    QLineEdit *m_description;
    QPlainTextEdit *m_comment;
    QProgressBar *m_progress;
    QLabel *m_size;
    BackupGrid *m_grid;
    QPushButton *m_start;
    QPushButton *m_close;
};

} // namespace tekvora::backup
