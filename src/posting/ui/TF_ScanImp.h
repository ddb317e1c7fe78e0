#pragma once

#include "posting/PostingActions.h"
#include "records/CorrectionSession.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QVariant>

#include "app/ui/RecordNavigator.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::posting {

/// "Scanner-Daten verbuchen": shows the raw scan records, checks them against the master data and
/// posts them into the statistics tables.
class TF_ScanImp : public QDialog
{
public:
    /// `prompt` shows the dialog's messages and questions (message boxes over this window).
    TF_ScanImp(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);
    ~TF_ScanImp() override;

    db::SqlGridModel *model() const { return m_model; }
    /// What "Verbuchen" runs first (the automatic backup before posting).
    void setBeforePosting(BeforePosting beforePosting) { m_beforePosting = std::move(beforePosting); }

    void btnCheckClick();
    void btnPostClick();
    void btnDeleteAllClick();
    void recalculateDurationClick();

private:
    void buildControls();
    void reloadKeeping(const QVariant &recordId);
    /// "Grund der Änderung" for one save; nothing when cancelled.
    std::optional<records::CorrectionOrigin> askOrigin();
    void saveEdit(int row);
    void navigate(int row);
    void deleteCurrent();
    int currentRow() const;

    QSqlDatabase m_db;
    const app::ClientDirs &m_dirs;
    app::UserPrompt &m_prompt;
    db::SqlGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_btnPost = nullptr;
    QCheckBox *m_hourFormat = nullptr;
    BeforePosting m_beforePosting;
};

} // namespace tekvora::posting
