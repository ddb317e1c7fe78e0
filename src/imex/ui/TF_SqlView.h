#pragma once

#include "app/ClientDirs.h"

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QPlainTextEdit;
class QTableView;
class QTableWidget;

namespace tekvora::app {
class UserPrompt;
}
namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::imex {

/// "SQL-Viewer": composes a query from the tables and fields by double clicks, shows its result, writes the result
/// as CDF, Excel workbook or fixed-width text, and keeps query texts in ".qbe" files.
class TF_SqlView : public QDialog
{
    Q_OBJECT

public:
    TF_SqlView(const app::ClientDirs &dirs, QSqlDatabase db, app::UserPrompt &prompt, QWidget *parent = nullptr);
    ~TF_SqlView() override;

    QTableWidget *tableList() const { return m_tables; }
    QTableWidget *fieldList() const { return m_fields; }
    QPlainTextEdit *queryText() const { return m_query; }
    QTableView *resultGrid() const { return m_result; }
    QComboBox *exportTarget() const { return m_target; }

    void btnExecuteClick();
    void btnCloseQueryClick();
    void btnExportClick();
    void btnSaveQueryClick();
    void btnLoadQueryClick();
    /// Exports the open result to `path` in the chosen format (what "Exportieren nach " does after its dialog).
    bool exportTo(const QString &path);

    /// The save and open dialogs; tests replace them.
    std::function<QString(const QString &preset, const QString &suffix, const QString &filter)> chooseSaveFile;
    std::function<QString(const QString &preset, const QString &filter)> chooseOpenFile;
    /// Opens a written workbook with the desktop's program for it.
    std::function<void(const QString &path)> openWorkbook;

protected:
    void done(int result) override;

private:
    void buildWindow();
    void fillTables();
    void tableChanged();
    void fieldDoubleClicked();
    void tableDoubleClicked();
    QString selectedTable() const;
    QString presetName(const QString &fallback) const;

    app::ClientDirs m_dirs;
    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    QTableWidget *m_tables = nullptr;
    QTableWidget *m_fields = nullptr;
    QTableView *m_result = nullptr;
    QPlainTextEdit *m_query = nullptr;
    QComboBox *m_target = nullptr;
    db::SqlGridModel *m_model = nullptr;
    QString m_openQuery; ///< the text of the result shown; empty when none is open
};

} // namespace tekvora::imex
