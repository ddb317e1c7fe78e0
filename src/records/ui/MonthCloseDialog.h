#pragma once

#include "records/MonthClose.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QVariantMap>

#include <optional>

class QLineEdit;
class QTableWidget;

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::records {

/// "Monatsabschluss": the months with their state, who changed it and when; "Abschließen" closes the chosen
/// month after `check`, "Wieder öffnen" reopens it with a reason. Below, "Änderungsprotokoll" prints the journal
/// of a period (the chosen month's days unless changed), for one employee, site or user when given.
class MonthCloseDialog : public QDialog
{
public:
    /// `settingsFile` keeps the window's place.
    MonthCloseDialog(QSqlDatabase db, const QString &settingsFile, app::UserPrompt &prompt, CloseCheck check,
                     QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }

private:
    void reload();
    QDate chosenMonth() const;
    void closeChosen();
    void reopenChosen();
    void showChosenPeriod();
    /// The report's arguments from the fields; nothing after a message when one does not read.
    std::optional<QVariantMap> auditArguments() const;

    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    CloseCheck m_check;
    QTableWidget *m_grid;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_staff;
    QLineEdit *m_site;
    QLineEdit *m_user;
    QList<MonthEntry> m_months;
};

} // namespace tekvora::records
