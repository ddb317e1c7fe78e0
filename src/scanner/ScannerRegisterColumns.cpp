/*
 * Defines the scanner register grid's column table and looks up the entry hint for a field.
 * registerHint searches the same table that registerColumns builds, so a column added to the table
 * gets its hint without further code.
 */
#include "scanner/ScannerRegisterColumns.h"

#include "scanner/ScannerTexts.h"

namespace tekvora::scanner {

namespace {

db::GridColumn column(const char *field, const QString &title, const QString &hint,
                      db::GridDisplay display = db::GridDisplay::Plain, bool editable = true)
{
    return {.field = QLatin1String(field), .title = title, .display = display, .editable = editable, .hint = hint};
}

} // namespace

const db::GridColumns &registerColumns()
{
    // Built once, on the first call; C++ makes that initialization thread-safe, and every later
    // call returns the same list.
    static const db::GridColumns kColumns{
        column("SV_Type", texts::typeColumn, texts::typeHint),
        column("SV_Name", texts::deviceNameColumn, texts::deviceNameHint),
        column("SV_ScannerID", texts::scannerIdColumn, texts::scannerIdHint),
        column("SV_Pers", texts::staffNumberColumn, texts::staffNumberHint),
        column("SV_ErhaltenAm", texts::receivedColumn, texts::receivedHint),
        column("SV_Zuletztgelesen", texts::lastReadColumn, texts::lastReadHint, db::GridDisplay::DateTime, false),
        column("SV_LetzterScan", texts::lastProcessedColumn, texts::lastProcessedHint),
        column("SV_Bindung", texts::bindingColumn, texts::bindingHint, db::GridDisplay::YesNo),
        column("SV_Kommentar", texts::commentColumn, texts::commentHint),
    };
    return kColumns;
}

QString registerHint(const QString &field)
{
    // Linear search by exact field name; a field without a column, like any unknown one, falls
    // through to the comment hint.
    for (const db::GridColumn &column : registerColumns())
        if (column.field == field)
            return column.hint;
    return texts::commentHint;
}

} // namespace tekvora::scanner
