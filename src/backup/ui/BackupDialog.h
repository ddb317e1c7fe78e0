#pragma once

#include "app/ClientDirs.h"
#include "backup/BackupPaths.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPlainTextEdit;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::backup {

/// What the backup, restore and delete dialogs share: the kind choice "W&as?", a destination
/// choice, the backup and export path edits with their folder pickers and checks, the question to
/// save changed paths on closing, and the placement at the main window's left edge, 64 pixels
/// below its top, kept in the dialog's section of "TV9001.ini". Opening reads the paths file.
class BackupDialog : public QDialog
{
    Q_OBJECT

public:
    app::BackupScope kind() const;
    /// 0 to 2; any other value selects "Bewegungsdaten".
    void setKind(int kind);
    int destination() const;
    void setDestination(int destination);

    /// Closing asks whether to save changed paths; while work runs the dialog cannot be closed.
    void done(int result) override;
    void reject() override;

protected:
    BackupDialog(app::ClientDirs &dirs, app::UserPrompt &prompt, const QString &section, QWidget *parent);

    QGroupBox *kindGroup() const { return m_kindGroup; }
    /// The destination choice with its title ("W&ohin?") and one radio item per caption.
    QGroupBox *createDestinationGroup(const QString &title, const QStringList &captions);
    /// The two path edits with their pickers.
    QWidget *pathsPanel() const { return m_pathsPanel; }
    /// Where the export folder picker starts when the export path does not exist.
    void setExportPickerFallback(const QString &fallback) { m_exportPickerFallback = fallback; }

    /// The path in effect changed (by the edit or the picker).
    virtual void pathChanged(BackupPathKind kind) { Q_UNUSED(kind) }
    /// "W&as?" or the destination changed.
    virtual void choiceChanged() {}

    /// The description edit (may be null) and the comment memo beside their labels.
    QLayout *createTextFields(QLineEdit *description, QPlainTextEdit *comment);
    /// Lays the dialog out: "W&as?", the destination choice and `beside` in a row, the path edits, the
    /// grids, and at the bottom `stretched` (or a space) followed by the buttons. Then places it and
    /// takes the default role from every button, so Enter in a path edit never starts the work.
    void layOut(QGroupBox *destinations, QLayout *beside, const QList<QWidget *> &grids, QWidget *stretched,
                const QList<QWidget *> &buttons);
    void setBusy(bool busy) { m_busy = busy; }

    app::ClientDirs &m_dirs;
    app::UserPrompt &m_prompt;
    BackupPaths m_paths;

private:
    QLineEdit *createPathEdit(BackupPathKind kind, const QString &objectName);
    void pathEdited(BackupPathKind kind);
    void pickFolder(BackupPathKind kind);

    QString m_section;
    QGroupBox *m_kindGroup;
    QButtonGroup *m_kinds;
    QButtonGroup *m_destinations = nullptr;
    QWidget *m_pathsPanel;
    QLineEdit *m_backupPath = nullptr;
    QLineEdit *m_exportPath = nullptr;
    QString m_exportPickerFallback;
    bool m_busy = false;
};

} // namespace tekvora::backup
