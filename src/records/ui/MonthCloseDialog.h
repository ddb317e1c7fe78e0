#pragma once

#include "records/MonthClose.h"

#include <QDialog>
#include <QSqlDatabase>

class QTableWidget;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::records {

/// "Monatsabschluss": the months with their state, who changed it and when; "Abschließen" closes the chosen
/// month after `check`, "Wieder öffnen" reopens it with a reason.
class MonthCloseDialog : public QDialog
{
public:
    MonthCloseDialog(QSqlDatabase db, app::UserPrompt &prompt, CloseCheck check, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }

private:
    void reload();
    QDate chosenMonth() const;
    void closeChosen();
    void reopenChosen();

    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    CloseCheck m_check;
    QTableWidget *m_grid;
    QList<MonthEntry> m_months;
};

} // namespace tekvora::records
