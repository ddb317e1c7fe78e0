/*
 * Keeps the German texts of import, SQL viewer and export as inline constants, plus small
 * functions that put numbers, paths and reasons into them. Messages for dialogs break lines with
 * "\r", while the command-line usage texts use "\n". The included import preview header supplies
 * MergePreview for rowsFound.
 */
#pragma once

#include "imex/ImportPreview.h"

#include <QString>

// The messages and captions of the master-data import and the data export, spelled once.
namespace tekvora::imex::texts {

// Kinds of import: the menu entries, the items of their choice and the import window's captions.
inline const QString importSitesEntry = QStringLiteral("Objekte importieren");
inline const QString importStaffEntry = QStringLiteral("Mitarbeiter importieren");
inline const QString importActivitiesEntry = QStringLiteral("Tätigkeiten importieren");
inline const QString chooseFunction = QStringLiteral("Funktion wählen");
inline const QString runSiteImport = QStringLiteral("Objekt-Import ausführen");
inline const QString runStaffImport = QStringLiteral("Personal-Import ausführen");
inline const QString runActivityImport = QStringLiteral("Leistungs-Import ausführen");
inline const QString defineImport = QStringLiteral("Import definieren");
inline const QString setImportPath = QStringLiteral("Importpfad festlegen");
inline const QString siteImportCaption = QStringLiteral("Datenimport : Objektdaten");
inline const QString staffImportCaption = QStringLiteral("Datenimport : Personaldaten");
inline const QString activityImportCaption = QStringLiteral("Datenimport : Leistungsdaten");
// Each backup description ends in "am " with a blank, so appended text follows it directly.
inline const QString siteBackupDescription = QStringLiteral("Autosicherung vor Import der Objektdaten am ");
inline const QString staffBackupDescription = QStringLiteral("Autosicherung vor Import der Personaldaten am ");
inline const QString activityBackupDescription = QStringLiteral("Autosicherung vor Import der Leistungsdaten am ");

// The definition editor.
inline const QString editDefinitionsCaption = QStringLiteral("Definitionen bearbeiten");
// The run of an import.
inline const QString offerBackup = QStringLiteral(
    "Sie sollten vor dem Datenimport eine Datensicherung vornehmen!\rMöchten Sie jetzt die Daten sichern?");
inline const QString phaseStaging = QStringLiteral("Erzeuge temporäre Tabelle");
inline const QString phaseReading = QStringLiteral("Importiere Daten");
inline const QString phaseMerging = QStringLiteral("Führe Tabellen zusammen");
inline const QString definitionFileNoun = QStringLiteral("Importdefinition");
inline const QString dataFileNoun = QStringLiteral("Importdatei");
inline const QString queryFileNoun = QStringLiteral("Abfragedatei");
inline QString importFrom(const QString &path)
{
    return QStringLiteral("Import aus Datei %1").arg(path);
}
// Unlike dataFileMissing, this message says the import must be set up again instead of only saying
// it cannot run.
inline QString definitionMissing(const QString &path)
{
    return QStringLiteral("Datei %1\rist nicht vorhanden!\rDer Datenimport muss neu konfiguriert werden.").arg(path);
}
inline QString dataFileMissing(const QString &path)
{
    return QStringLiteral("Datei %1\rist nicht vorhanden!\rDer Datenimport kann nicht ausgeführt werden.").arg(path);
}
inline QString noMappedColumn(const QString &dataFile, const QString &definitionFile)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the data file's path is
    // not replaced again.
    return QStringLiteral("Die Kopfzeile der Datei %1\renthält keine Spalte, die in %2 zugeordnet ist.\r"
                          "Der Datenimport kann nicht ausgeführt werden.")
        .arg(dataFile, definitionFile);
}
inline const QString importCancelled = QStringLiteral("Der Datenimport wurde abgebrochen!");
inline const QString mergeFailed = QStringLiteral("Das Zusammenführen der Datenbanken ist fehlgeschlagen!");
/// The question before the merge: what was found, what is new, which existing records change.
inline QString rowsFound(const MergePreview &preview)
{
    // With found 12, added 1, changed 3, two records listed, and unchanged 8, the text reads: 12
    // found, "1 Datensatz wird neu angelegt", three changed, the two records indented, "und 1
    // weitere", 8 unchanged, then the question. With added 0 the plural form reads "0 Datensätze".
    QString text = QStringLiteral("Es wurden %1 Datensätze gefunden.\r").arg(preview.found);
    text += preview.added == 1 ? QStringLiteral("1 Datensatz wird neu angelegt.\r")
                               : QStringLiteral("%1 Datensätze werden neu angelegt.\r").arg(preview.added);
    if (preview.changed == 0) {
        text += QStringLiteral("Kein vorhandener Datensatz wird geändert.\r");
    } else {
        text +=
            (preview.changed == 1 ? QStringLiteral("1 vorhandener Datensatz wird geändert:\r")
                                  : QStringLiteral("%1 vorhandene Datensätze werden geändert:\r").arg(preview.changed));
        for (const QString &record : preview.firstChanged)
            text += QStringLiteral("   ") + record + u'\r';
        // Counts the changed records not listed; when the list holds them all, the "weitere" line
        // is left out.
        if (const qint64 more = preview.changed - preview.firstChanged.size(); more > 0)
            text += QStringLiteral("   und %1 weitere\r").arg(more);
    }
    // With unchanged 0 this line is left out entirely, unlike the "Kein vorhandener Datensatz"
    // line for changed records.
    if (preview.unchanged == 1)
        text += QStringLiteral("1 vorhandener Datensatz bleibt unverändert.\r");
    else if (preview.unchanged > 1)
        text += QStringLiteral("%1 vorhandene Datensätze bleiben unverändert.\r").arg(preview.unchanged);
    return text + QStringLiteral("Sollen diese Sätze in Ihre Datenbank eingefügt werden?");
}
inline QString rowProgress(qint64 done, qint64 total, const QString &key)
{
    // Numbers are padded to five characters but not cut: done 7 and total 120 give "Satz    7 von
    // 120 : [key]", and a six-digit count widens the text.
    return QStringLiteral("Satz%1 von%2 : [%3]")
        .arg(QString::number(done).rightJustified(5), QString::number(total).rightJustified(5), key);
}
inline QString rowFailed(const QString &reason)
{
    // The reason goes on its own line, between the heading and the question whether to cancel.
    return QStringLiteral("Beim Import ist ein Fehler aufgetreten:\r%1\rMöchten Sie den Import abbrechen?").arg(reason);
}
inline const QString statusFinished = QStringLiteral("Datenimport ist beendet");
inline const QString statusCancelled = QStringLiteral("Datenimport wurde abgebrochen");
inline const QString statusFailed = QStringLiteral("Datenimport ist fehlgeschlagen");
// The "&" marks "b" as the button's keyboard shortcut.
inline const QString cancelButton = QStringLiteral("A&bbruch");

// Row failures the store does not name itself.
inline QString valueOutOfRange(const QString &value, const QString &field, qint64 lowest, qint64 highest)
{
    // The bounds are written as plain decimal integers through QString::number.
    return QStringLiteral("%1 ist kein gültiger Wert für das Feld %2. Der erlaubte Bereich ist %3 bis %4.")
        .arg(value, field, QString::number(lowest), QString::number(highest));
}
/// `line` counts the lines of the data file from 1, its header included.
inline QString rowNotStaged(qint64 line, const QString &reason)
{
    return QStringLiteral("Zeile %1: %2").arg(QString::number(line), reason);
}

// The SQL viewer.
inline const QString sqlViewCaption = QStringLiteral("SQL-Viewer");
inline const QString tablesAndFields = QStringLiteral("Tabellen/Felder");
inline const QString tableColumn = QStringLiteral("Tabelle");
inline const QString fieldNameColumn = QStringLiteral("Feldname");
inline const QString lengthColumn = QStringLiteral("Länge");
inline const QString typeColumn = QStringLiteral("Typ");
inline const QString sqlStatement = QStringLiteral("SQL-Anweisung");
inline const QString executeButton = QStringLiteral("Ausführen");
inline const QString closeQueryButton = QStringLiteral("Abfrage schließen");
// Ends in a blank, so any text appended to it stays separate.
inline const QString exportButton = QStringLiteral("Exportieren nach ");
inline const QString saveQueryButton = QStringLiteral("Abfrage speichern");
inline const QString loadQueryButton = QStringLiteral("Abfrage laden");
inline const QString exportExcel = QStringLiteral("Excel direkt");
inline const QString exportCdf = QStringLiteral("Ascii-Datei (CDF)");
inline const QString exportFixed = QStringLiteral("Textdatei (feste Feldlänge)");
inline const QString cdfFilter = QStringLiteral("Ascii-Datei (*.cdf)");
inline const QString xlsxFilter = QStringLiteral("Excel-Arbeitsmappe (*.xlsx)");
inline const QString fixedFilter = QStringLiteral("Textdatei (*.txt)");
inline const QString saveQueryFilter = QStringLiteral("Abfrage-Datei (*.qbe)");
inline const QString loadQueryFilter = QStringLiteral("Abfrage-Dateien (*.qbe)");
inline const QString exportPreset = QStringLiteral("Tekvoexport");
inline const QString queryPreset = QStringLiteral("Abfrage");
inline const QString noOpenQuery = QStringLiteral("Es ist keine Abfrage geöffnet.");
inline const QString typeText = QStringLiteral("Text");
inline const QString typeDate = QStringLiteral("Datum");
// The memo, RTF and graphic type names begin with "-" or "*"; typeNotAllowed stands beside them.
inline const QString typeMemo = QStringLiteral("- Memo");
inline const QString typeRtf = QStringLiteral("- RTF");
inline const QString typeGraphic = QStringLiteral("* Grafik");
inline const QString typeLogical = QStringLiteral("Logisch");
inline const QString typeInteger = QStringLiteral("Ganzzahl");
inline const QString typeMoney = QStringLiteral("Währung");
inline const QString typeFloat = QStringLiteral("Kommazahl");
inline const QString typeNotAllowed = QStringLiteral("nicht erlaubt");

// The data export.
inline QString exportNotWritten(const QString &path, const QString &reason)
{
    // The reason can be empty, as FixedWidthWriter passes one, which leaves the message ending in
    // a bare line break.
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden:\r%2").arg(path, reason);
}
// The limit given is one below a worksheet's 1,048,576 rows; the usage text says the workbook
// carries column titles.
inline const QString tooManyRowsForExcel =
    QStringLiteral("Das Ergebnis hat mehr Zeilen, als ein Excel-Arbeitsblatt aufnehmen kann (1.048.575).");
// Headings of the description file: fixedDescription pads the title to the name width and
// right-justifies the other two to 8.
inline const QString fixedDescriptionTitle = QStringLiteral("Feldname");
inline const QString fixedDescriptionStart = QStringLiteral("Beginn");
inline const QString fixedDescriptionLength = QStringLiteral("Länge");

// Printed on the console, so lines end in "\n". It lists the three format names and exit codes 0,
// 1 and 2.
inline const QString exportUsage =
    QStringLiteral("Aufruf: tekvora-cli export --query ABFRAGE --format cdf|xlsx|fixed --out DATEI\n"
                   "Schreibt das ganze Ergebnis einer Abfrage in eine Datei:\n"
                   "  cdf    Ascii-Datei (CDF): je Zeile die Felder mit \";\" abgeschlossen, Memos ausgelassen\n"
                   "  xlsx   Excel-Arbeitsmappe mit Spaltentiteln, Zahlen als Zahlen und Daten als Datum\n"
                   "  fixed  Textdatei mit fester Feldlänge, dazu DATEI_Felder.txt mit Beginn und Länge jedes Feldes\n"
                   "Exit-Code 0: geschrieben, 1: Abfrage oder Datei fehlgeschlagen, 2: Aufruf falsch.\n");
inline const QString exportSummary = QStringLiteral("Abfrage-Ergebnis als CDF, Excel oder feste Feldlänge schreiben");

// --yes and --no come before the word import, and without either the answer is No.
inline const QString importUsage = QStringLiteral(
    "Aufruf: tekvora-cli [--yes|--no] import sites|staff|activities [--file DATEI] [--definition DATEI]\n"
    "Importiert Objekte, Mitarbeiter oder Tätigkeiten nach der Importdefinition (Objekt.imp,\n"
    "Personal.imp, Taetig.imp im Import-Verzeichnis des Mandanten).\n"
    "  --file DATEI        die Datendatei statt der in der Definition genannten\n"
    "  --definition DATEI  eine andere Definitionsdatei\n"
    "  --yes / --no        beantwortet die Frage, ob die gefundenen Sätze eingefügt werden (ohne: Nein);\n"
    "                      die Frage nennt vorher, wie viele Sätze neu sind und welche vorhandenen sich ändern\n"
    "Exit-Code 0: Import beendet, 1: abgebrochen oder fehlgeschlagen, 2: Aufruf falsch.\n");
// A one-line summary of the import command, alongside exportSummary.
inline const QString importSummary = QStringLiteral("Objekte, Mitarbeiter oder Tätigkeiten importieren");

} // namespace tekvora::imex::texts
