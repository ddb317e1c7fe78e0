#pragma once

#include "app/Result.h"
#include "checks/CheckPoint.h"

#include <QSqlDatabase>

namespace tekvora::checks {

/// The table holding the exception list of the last check: the list window, the report and the exports read it.
inline constexpr const char *kCheckListTable = "Pruefpunkt";

/// Replaces the stored exception list by these findings, numbered in their order, in one transaction; creates
/// the table in a store made before it existed.
app::Result<> storeCheckList(QSqlDatabase db, const QList<CheckPoint> &points);

} // namespace tekvora::checks
