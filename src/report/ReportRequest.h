#pragma once

#include "app/ClientDirs.h"

#include <QSqlDatabase>
#include <QVariantMap>

namespace tekvora::report {

/// What a report is built from: the store, the client's directories and the caller's arguments,
/// named as the report's type lists them ("site" -> 4711).
struct ReportRequest
{
    QSqlDatabase db;
    app::ClientDirs dirs;
    QVariantMap arguments;
    /// The designer's request: the built-in layout only; the report needs no rows and checks no arguments.
    bool layoutOnly = false;
};

} // namespace tekvora::report
