#pragma once

#include "app/Result.h"

#include <QSqlDatabase>
#include <QString>

namespace tekvora::db {

// The tables the program creates itself when they are missing. Creating replaces an existing table, so
// callers check tableExists first.

/// "FtpDef" with its key and the "I_Desc" index.
app::Result<void> createFtpDefTable(QSqlDatabase db);
/// "Scanimp", the raw scan records.
app::Result<void> createScanimpTable(QSqlDatabase db);
/// "MdeObj" and then, only when that worked, "MdePJ".
app::Result<void> createMdeObjTables(QSqlDatabase db);

/// Creates the known table when the store lacks it, inside the caller's open transaction, so a rollback takes
/// it back; tables added to the schema later come into older stores this way.
app::Result<void> createTableWhenMissing(const QString &name, QSqlDatabase db);

/// "Tmppr" + the lowest three-digit number whose table does not exist + the extension (".db" by callers);
/// empty when all thousand exist.
QString freeLabelListName(const QString &extension, QSqlDatabase db);
/// Creates the label list table of that name ("Tmppr000.db"); false when that fails, nothing is left then.
bool createLabelListTable(const QString &name, QSqlDatabase db);

} // namespace tekvora::db
