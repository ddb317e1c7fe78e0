#pragma once

#include "checks/CheckPoint.h"

#include <QList>
#include <QString>

#include <array>

namespace tekvora::checks {

struct CheckInput;

/// The most limits one rule has (the pause rule: two steps of working time and pause).
constexpr int kMaxLimits = 4;

/// Whether a rule runs and its limits, as the table "Pruefregel" keeps them.
struct RuleSetting
{
    bool enabled = true;
    std::array<double, kMaxLimits> limits{};

    bool operator==(const RuleSetting &) const = default;
};

struct LimitDef
{
    QString caption; ///< with its unit, "(Std)" or "(Minuten)"
    double defaultValue = 0.0;
};

using RuleCheck = QList<CheckPoint> (*)(const CheckInput &input, const RuleSetting &setting);

/// A rule of the exception list: its code in exports, severity, caption, limits and the check itself.
struct RuleDef
{
    Rule rule;
    QString code;
    Severity severity;
    QString caption;
    QList<LimitDef> limits;
    RuleCheck check;

    RuleSetting defaultSetting() const;
};

/// A finding of the rule with the rule's severity.
CheckPoint makeCheckPoint(Rule rule, const QDate &date, int persNr, int objNr, qint64 visitId, const QString &text);

/// Every rule, in the order of the enum.
const QList<RuleDef> &ruleDefs();
const RuleDef &ruleDef(Rule rule);

} // namespace tekvora::checks
