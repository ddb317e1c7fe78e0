#pragma once

#include "app/ClientDirs.h"
#include "printforms/FormRegister.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::printforms {

/// "Druckformulare verwalten": the built-in forms ("Grundformular") and, for the selected one, the
/// user's forms with their titles edited in place; new, edited (in the designer), copied and deleted
/// forms, the invoice head copy, the backup of the layouts and the import of definition files.
/// Placed in "TV9001.ini", section "Formedit".
class TF_Formedit : public QDialog
{
    Q_OBJECT

public:
    /// Opens the designer for a form: type, title, definition file path.
    using DesignerOpener = std::function<void(int formType, const QString &title, const QString &path)>;
    /// Opens the backup of the auxiliary data with the description.
    using BackupOpener = std::function<void(const QString &description)>;

    TF_Formedit(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);

    void setDesignerOpener(DesignerOpener opener) { m_openDesigner = std::move(opener); }
    void setBackupOpener(BackupOpener opener) { m_openBackup = std::move(opener); }
    /// Where "&Importieren" asks for the directory; false when cancelled.
    void setDirectoryChooser(std::function<bool(QString &dir)> chooser) { m_chooseDirectory = std::move(chooser); }

    /// The built-in form selected on the left; 0 without one.
    int currentType() const;
    /// The user form current on the right; 0 without one.
    int currentForm() const;
    void selectType(int formType);
    void selectForm(int formId);

    void newForm();
    void editForm();
    void copyForm();
    void copyInvoiceHead();
    void deleteForm();
    void backupLayouts();
    void importLayouts();
    /// "Überneh&men": posts the title being edited; "&Abbrechen" drops it.
    void postTitle();
    void cancelTitle();

private:
    void buildWindow();
    void showUserForms();
    /// Reads the user forms again and makes `currentForm` the current one.
    void refreshForms(int currentForm);
    void showCurrentForm();
    bool takeTitle(int row, const QVariant &title);
    QString titleOf(int row) const;

    app::ClientDirs m_dirs;
    app::UserPrompt &m_prompt;
    FormRegister m_register;
    db::SqlGridModel *m_types = nullptr;
    db::SqlGridModel *m_forms = nullptr;
    QTableView *m_typeGrid = nullptr;
    QTableView *m_formGrid = nullptr;
    QLabel *m_fileName = nullptr;
    QPushButton *m_edit = nullptr;
    int m_pendingRow = -1;
    QString m_pendingTitle;
    DesignerOpener m_openDesigner;
    BackupOpener m_openBackup;
    std::function<bool(QString &)> m_chooseDirectory;
};

} // namespace tekvora::printforms
