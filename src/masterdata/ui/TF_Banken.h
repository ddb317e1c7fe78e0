#pragma once

#include "app/ui/FormStorage.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;
class QTableView;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::masterdata {

/// "Banken": the list of banks offered in the bank fields, edited in place, printed as the bank list and
/// replaced by the Bundesbank's bank code list through "Import". Placed at the main window's left + 200
/// and top + 100; the grid's column widths are kept in section "Banken".
class TF_Banken : public QDialog
{
    Q_OBJECT

public:
    TF_Banken(QSqlDatabase db, app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    /// "Import": the question, the file, the offered backup, then the list replaced as one.
    void importBanks();

    void done(int result) override;

private:
    void buildWindow();
    bool editBank(int row, const QString &field, const QVariant &value);
    void insertBank();
    void deleteCurrentBank();
    void refreshRows(const QVariant &keyToShow);
    void offerBackup();

    QSqlDatabase m_db;
    app::ClientDirs &m_dirs;
    app::UserPrompt &m_prompt;
    app::FormStorage m_storage;
    db::SqlGridModel *m_model;
    QTableView *m_grid;
    QLabel *m_counter;
    QPushButton *m_close;
};

} // namespace tekvora::masterdata
