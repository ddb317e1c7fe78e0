#pragma once

#include "checks/CheckSettings.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QDoubleSpinBox;

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::checks {

/// "Prüfregeln": each rule of the exception list switched on or off, with its limits; "OK" saves them.
class TF_Pruefregeln : public QDialog
{
    Q_OBJECT

public:
    TF_Pruefregeln(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent);

    /// The settings as the window shows them.
    RuleSettings shownSettings() const;

protected:
    void done(int result) override;

private:
    QSqlDatabase m_db;
    app::UserPrompt &m_prompt;
    QList<QCheckBox *> m_switches;               ///< by rule
    QList<QList<QDoubleSpinBox *>> m_limitEdits; ///< by rule, then limit
};

} // namespace tekvora::checks
