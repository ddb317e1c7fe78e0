#pragma once

#include "checks/CheckPoint.h"
#include "stats/StatsPeriod.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::db {
class SqlGridModel;
}

namespace tekvora::checks {

/// "Prüfliste": the exceptions of a period, most urgent first, with a filter per severity and their counts.
/// A double click opens free editing at the exception's visit; the list is checked anew when it closes. The
/// shown severities print as the report "Prüfliste" and export as a workbook or a CDF file.
class TF_Pruefliste : public QDialog
{
    Q_OBJECT

public:
    /// Opens free editing at a visit for the list's period.
    using EditVisit = std::function<void(qint64 visitId, const stats::StatsPeriod &period)>;

    TF_Pruefliste(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt,
                  const stats::StatsPeriod &period, QWidget *parent);

    void setEditVisit(EditVisit edit) { m_editVisit = std::move(edit); }

    /// Asks for the file of "Exportieren"; ".xlsx" writes a workbook, any other name a CDF file. Empty: cancelled.
    /// Tests set their own.
    std::function<QString()> chooseExportFile;

    /// Checks the period again and shows the list.
    void recheck();

    db::SqlGridModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

private:
    void buildWindow();
    void apply();
    void applyFilter();
    void openRow(int row);
    QList<Severity> shownSeverities() const;
    std::optional<QVariantMap> printArguments();
    void exportList();

    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    stats::StatsPeriod m_period;
    EditVisit m_editVisit;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QList<QCheckBox *> m_severities;
    db::SqlGridModel *m_model = nullptr;
    QTableView *m_grid;
    QLabel *m_counts;
    QLabel *m_result;
};

} // namespace tekvora::checks
