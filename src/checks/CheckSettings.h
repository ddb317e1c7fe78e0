#pragma once

#include "app/Result.h"
#include "checks/CheckRules.h"

#include <QList>
#include <QSqlDatabase>

namespace tekvora::checks {

/// The setting of every rule, indexed by the rule.
using RuleSettings = QList<RuleSetting>;

/// Every rule on, with its default limits.
RuleSettings defaultRuleSettings();

/// The settings of the table "Pruefregel"; rules without a row, or a store without the table, get the defaults.
app::Result<RuleSettings> loadRuleSettings(QSqlDatabase db);

/// Writes every rule's setting in one transaction, creating the table in a store made before it existed.
app::Result<> saveRuleSettings(QSqlDatabase db, const RuleSettings &settings);

} // namespace tekvora::checks
