#pragma once

#include <QSqlDatabase>

namespace tekvora::masterdata {

/// True while the client has neither sites nor staff: a new client that has nothing to scan yet. A store
/// that cannot be read counts as not new, so nobody is sent to set up a client that may well have data.
bool isNewClient(QSqlDatabase db);

} // namespace tekvora::masterdata
