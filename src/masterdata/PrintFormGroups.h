#pragma once

#include "app/Result.h"

#include <QSqlDatabase>

namespace tekvora::masterdata {

/// Gives every unprotected print form the selection group of its type, so the user's own forms
/// are listed with the built-in forms of their group. Protected forms keep their group.
/// Fails with the store's message.
app::Result<void> updatePrintFormSelectGroups(const QSqlDatabase &db);

} // namespace tekvora::masterdata
