#pragma once

#include "app/Result.h"
#include "checks/CheckPoint.h"

#include <QSqlDatabase>

namespace tekvora::checks {

/// The table holding the exception list of the last check: the list window and its exports read it.
inline constexpr const char *kCheckListTable = "Pruefpunkt";

/// Replaces the stored exception list by these findings, numbered in their order, in one transaction; creates
/// the table in a store made before it existed.
app::Result<> storeCheckList(QSqlDatabase db, const QList<CheckPoint> &points);

/// The condition on the stored list that keeps the findings of these severities.
QString severityCondition(const QList<Severity> &severities);

/// The stored findings of these severities in list order, in the columns of `tekvora-cli check` (rule code,
/// severity, date, staff and site number, text), for the exports.
QString checkListExportQuery(const QList<Severity> &severities);

} // namespace tekvora::checks
