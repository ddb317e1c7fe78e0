/*
 * Dialog that loads the rule settings from the database, shows one check box and severity label
 * per rule with one spin box per limit below it, and saves them on OK. The constructor fills
 * m_switches and m_limitEdits in the order of ruleDefs(), one entry per rule. shownSettings()
 * reads them back by the same index, so ruleDefs() and defaultRuleSettings() must list the same
 * rules in the same order. done() saves before closing, and a failed save keeps the dialog open.
 */
#include "checks/ui/TF_Pruefregeln.h"

#include "app/ClientDirs.h"
#include "app/UserPrompt.h"
#include "app/ui/DialogButtons.h"
#include "app/ui/WindowPlacement.h"
#include "checks/ChecksTexts.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tekvora::checks {

TF_Pruefregeln::TF_Pruefregeln(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_db(db), m_prompt(prompt)
{
    setObjectName(QStringLiteral("TF_Pruefregeln"));
    setWindowTitle(texts::rulesCaption);
    // If loading fails, the message is shown and the defaults are used, so the dialog still opens.
    const app::Result<RuleSettings> loaded = loadRuleSettings(db);
    if (!loaded)
        m_prompt.error(loaded.errorText());
    const RuleSettings settings = loaded.valueOr(defaultRuleSettings());

    auto *grid = new QGridLayout;
    int row = 0;
    for (const RuleDef &def : ruleDefs()) {
        // The settings are indexed by the rule's enum value, which must match its position in
        // ruleDefs().
        const RuleSetting &setting = settings.at(int(def.rule));
        auto *box = new QCheckBox(def.caption, this);
        box->setObjectName(QStringLiteral("cb") + def.code);
        box->setChecked(setting.enabled);
        box->setToolTip(texts::ruleOn);
        grid->addWidget(box, row, 0);
        grid->addWidget(new QLabel(severityText(def.severity), this), row, 1);
        m_switches << box;
        QList<QDoubleSpinBox *> edits;
        for (qsizetype i = 0; i < def.limits.size(); ++i) {
            // Each limit takes its own row below its rule's check box. For example, a rule with
            // two limits uses three rows, and the ++row after the loop moves past the last of
            // them.
            ++row;
            auto *edit = new QDoubleSpinBox(this);
            edit->setObjectName(QStringLiteral("ed%1_%2").arg(def.code).arg(i + 1));
            // A stored value outside 0 to 1000 is clamped by the spin box when it is set.
            edit->setRange(0.0, 1000.0);
            edit->setDecimals(2);
            edit->setValue(setting.limits[i]);
            grid->addWidget(new QLabel(def.limits[i].caption, this), row, 0, Qt::AlignRight);
            grid->addWidget(edit, row, 1);
            edits << edit;
        }
        m_limitEdits << edits;
        ++row;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(app::makeOkCancelButtons(*this));
    app::keepPlacement(*this, app::FormStorage(dirs.settingsFile(), QStringLiteral("Pruefregeln")), {100, 80, 0, 0});
}

RuleSettings TF_Pruefregeln::shownSettings() const
{
    // Starting from the defaults leaves any value the window does not show at its default. Rule r
    // is read from the r-th check box, so there must be one widget list entry per setting.
    RuleSettings settings = defaultRuleSettings();
    for (qsizetype r = 0; r < settings.size(); ++r) {
        settings[r].enabled = m_switches[r]->isChecked();
        for (qsizetype i = 0; i < m_limitEdits[r].size(); ++i)
            settings[r].limits[i] = m_limitEdits[r][i]->value();
    }
    return settings;
}

void TF_Pruefregeln::done(int result)
{
    if (result == QDialog::Accepted) {
        // On a failed save the message is shown and QDialog::done is skipped, which leaves the
        // window open to try again or cancel.
        if (const app::Result<> saved = saveRuleSettings(m_db, shownSettings()); !saved) {
            m_prompt.error(saved.errorText());
            return;
        }
        m_prompt.inform(texts::rulesSaved);
    }
    QDialog::done(result);
}

} // namespace tekvora::checks
