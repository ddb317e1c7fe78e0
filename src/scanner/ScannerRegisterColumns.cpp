#include "scanner/ScannerRegisterColumns.h"

namespace tekvora::scanner {

namespace {

const QString kCommentHint = QStringLiteral("Geben Sie hier einen Kommentar Ihrer Wahl ein.");

db::GridColumn column(const char *field, const QString &title, const QString &hint,
                      db::GridDisplay display = db::GridDisplay::Plain, bool editable = true)
{
    return {.field = QLatin1String(field), .title = title, .display = display, .editable = editable, .hint = hint};
}

} // namespace

const db::GridColumns &registerColumns()
{
    static const db::GridColumns kColumns{
        column("SV_Type", QStringLiteral("Typ-Kz"),
               QStringLiteral("Geben Sie hier eine Zahl ein, die den Typ Ihres Scanners identifiziert. Für "
                              "Opticon OPN-2001 geben Sie eine \"1\" ein")),
        column("SV_Name", QStringLiteral("Geräte-Bezeichnung"),
               QStringLiteral("Geben Sie hier Typbezeichnung Ihres Scanners ein (nur Information).")),
        column("SV_ScannerID", QStringLiteral("Scanner-ID"),
               QStringLiteral("Geben Sie hier die auf dem Scanner aufgedruckte Nummer (ID) ein. Sie dient der "
                              "Identifizierung des Scanners beim Einlesen von Barcodes.")),
        column("SV_Pers", QStringLiteral("Pers-Nr."),
               QStringLiteral("Wählen Sie per Doppelclick den Mitarbeiter aus, dem der Scanner übergeben wurde.")),
        column("SV_ErhaltenAm", QStringLiteral("Erhalten am"),
               QStringLiteral("Wählen Sie per Doppelclick das Datum, an dem der Scanner übergeben wurde.")),
        column("SV_Zuletztgelesen", QStringLiteral("Zuletzt gelesen"),
               QStringLiteral("In dieser Spalte sehen Sie, wann der Scanner zuletzt ausgelesen wurde."),
               db::GridDisplay::DateTime, false),
        column("SV_LetzterScan", QStringLiteral("Zuletzt verarbeitet"),
               QStringLiteral("In dieser Spalte sehen Sie, welcher Barcode zuletzt verarbeitet wurde.")),
        column("SV_Bindung", QStringLiteral("Bindung"),
               QStringLiteral("Setzen Sie das Kennzeichen auf \"Ja\", wenn über den Scanner die Personalnummer "
                              "für Personenscans ermittelt werden soll. Setzen Sie dieses Kennzeichen nicht, "
                              "wenn über den Scanner Daten für mehrere Mitarbeiter erfasst werden!"),
               db::GridDisplay::YesNo),
        column("SV_Kommentar", QStringLiteral("Kommentar"), kCommentHint),
    };
    return kColumns;
}

QString registerHint(const QString &field)
{
    for (const db::GridColumn &column : registerColumns())
        if (column.field == field)
            return column.hint;
    return kCommentHint;
}

} // namespace tekvora::scanner
