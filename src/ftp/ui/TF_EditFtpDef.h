#pragma once

#include "app/ui/RecordNavigator.h"
#include "ftp/FtpAccountEditor.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::ftp {

/// "FTP-Zugang einrichten": the accounts of "FtpDef" in a grid (description, sender, recipient) with the
/// current one's other fields below, deciphered, and a hint for the focused control. The editing rules are
/// FtpAccountEditor's; this window shows its state and hands it what the user types.
class TF_EditFtpDef : public QDialog
{
    Q_OBJECT

public:
    /// Opens the editor modally; "FtpDef" is created with the service account first when it is missing.
    static void edit(QSqlDatabase db, const QString &settingsFile, const QString &clientName, app::UserPrompt &prompt,
                     QWidget *parent = nullptr);

    TF_EditFtpDef(QSqlDatabase db, const QString &settingsFile, app::UserPrompt &prompt, QWidget *parent = nullptr);
    ~TF_EditFtpDef() override;

    /// Reads the accounts (creating the table when missing); false after a message.
    bool open(const QString &clientName);
    const FtpAccountEditor &editor() const { return m_editor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void buildWindow();
    /// The navigator and "Speichern".
    QHBoxLayout *buildTopRow();
    void buildGrid();
    /// Host, user, password, folder, key and quota of the vault.
    QFormLayout *buildServerFields();
    QHBoxLayout *buildMailFlags();
    /// Subject, mail server, mail login and the message.
    QFormLayout *buildMailFields();
    QLineEdit *addEdit(AccountField field, const QString &objectName, int maxLength, const QString &hint);
    void navigate(app::RecordNavigator::Button which);
    void gridRowChanged(int row);
    void moveTo(int row);
    void insertRecord();
    void saveRecord();
    void deleteRecord();
    /// Shows the editor's rows and current record again; `reread` when stored rows changed.
    void showEditor(bool reread);
    void showControls();
    bool editGridCell(int row, const QString &field, const QVariant &value);
    void controlEdited(AccountField field, const QString &text);
    void flagEdited(AccountField field, bool on);
    void showHint(QWidget *focused);
    QString gridHint() const;

    app::UserPrompt &m_prompt;
    FtpAccountEditor m_editor;
    db::SqlGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    app::RecordNavigator *m_navigator = nullptr;
    QPushButton *m_save = nullptr;
    QHash<AccountField, QLineEdit *> m_edits;
    QHash<QWidget *, QString> m_hints;
    QCheckBox *m_sendMail = nullptr;
    QCheckBox *m_authentication = nullptr;
    QPlainTextEdit *m_mailText = nullptr;
    QPlainTextEdit *m_hint = nullptr;
    bool m_syncing = false;
    /// The application's focus changes reach the window only while it is whole.
    QMetaObject::Connection m_focusWatch;
};

} // namespace tekvora::ftp
