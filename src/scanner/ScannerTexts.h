/*
 * Collects the scanner feature's German user texts as inline constants, so every translation unit
 * shares one object per text. Two small builders, accessDenied and portChoice, assemble texts from
 * values. Dialog messages break lines with "\r", while the command-line usages use "\n". Texts
 * holding %1 or %2 are templates for QString::arg. Prefix and suffix pairs are joined around a
 * value instead.
 */
#pragma once

#include <QString>
#include <QStringList>

/// The scanner dialog's own words, in one place.
namespace tekvora::scanner::texts {

inline const QString noScanner = QStringLiteral("Es ist kein Scanner angeschlossen!");
// The range 1..16 matches the n-th detected port rule that portHelp describes for --port.
inline const QString portRange = QStringLiteral("Gültige Port-Werte sind \"1\" .. \"16\"");
inline const QString initError = QStringLiteral("Fehler Init:");
inline const QString readDataError = QStringLiteral("Fehler ReadData:");
// Lines are separated by "\r"; like initError and readDataError, the text ends on a colon.
inline const QString notRegistered =
    QStringLiteral("Dieser Scanner ist noch nicht in Ihrer Scannerverwaltung registriert!\r"
                   "Sie können keine Barcode-Daten verarbeiten, bevor der Scanner erfasst wurde.\r"
                   "Die eingelesene Scanner-ID ist:");
inline const QString error = QStringLiteral("Fehler");
inline const QString noBarcodes = QStringLiteral("Scanner enthält keine Barcodes!");
// Ends with "\r", so any detail joined after it starts on a new line.
inline const QString updateFailed = QStringLiteral("Fehler beim Update der Scannertabelle!\r");
inline const QString clockSynced = QStringLiteral("Zeitsynchronisation durchgeführt");
// clockSetLinePrefix and clockSetLineSuffix wrap a time text; clockSetPrefix and clockSetSuffix
// form a second pair with other wording.
inline const QString clockSetLinePrefix = QStringLiteral("Scannerzeit auf ");
inline const QString clockSetLineSuffix = QStringLiteral(" gesetzt");
inline const QString memoryClearedLine = QStringLiteral("Scannerspeicher gelöscht");
inline const QString nothingStored = QStringLiteral("Keine Barcodes gespeichert!");
// A pair: the reason goes between the opening parenthesis and ")!".
inline const QString clearFailedPrefix = QStringLiteral("Löschen fehlgeschlagen (");
inline const QString clearFailedSuffix = QStringLiteral(")!");
inline const QString memoryCleared = QStringLiteral("Scannerspeicher wurde gelöscht");
inline const QString clockSetPrefix = QStringLiteral("Uhrzeit wurde auf ");
inline const QString clockSetSuffix = QStringLiteral(" gesetzt");
// %1 takes the time that failed the range check.
inline const QString clockRange = QStringLiteral("Fehler bei Bereichsprüfung: die Uhrzeit %1 passt nicht in den "
                                                 "Scanner (Jahre 2000 bis 2255).");
inline const QString confirmDiscard = QStringLiteral("Wollen Sie die Importdatei wirklich löschen?");
// %1 takes the path of the import file.
inline const QString discardFailed = QStringLiteral("Kann Datei  %1 nicht verwerfen!");
// %1 takes the import file path; "\r" puts the second sentence on its own line.
inline const QString scanFileExists =
    QStringLiteral("Die Importdatei %1 ist noch nicht verarbeitet.\rVerarbeiten oder verwerfen Sie sie zuerst.");
/// The device exists, but this user lacks the right to open it: say so and name the fix.
inline QString accessDenied(const QString &device, const QString &group, const QString &user)
{
    // QString::arg with three arguments replaces %1, %2 and %3 in one pass, so both %2 markers get
    // the group, and a percent sign inside a device, group or user name is not expanded again.
    return QStringLiteral("Der Scanner an %1 ist angeschlossen, aber Sie dürfen ihn nicht öffnen.\r"
                          "Das Gerät gehört der Gruppe \"%2\". Nehmen Sie den Benutzer \"%3\" in diese Gruppe auf\r"
                          "(sudo usermod -aG %2 %3) und melden Sie sich danach neu an.")
        .arg(device, group, user);
}

// Names the three accepted forms of a port entry, the same ones portHelp lists for the command
// line.
inline const QString portHint = QStringLiteral("Erkannter Scanner-Anschluss aus der Liste, seine Nummer (1 = erster "
                                               "erkannter) oder ein Gerätepfad wie /dev/ttyACM0");

/// A detected port in the port list: its number for the n-th-port rule and its stable name.
inline QString portChoice(int number, const QString &path, const QString &device, bool opticon)
{
    // Example: number 2, path "/dev/serial/by-id/x", device "/dev/ttyACM0" and the flag off give
    // "2: /dev/serial/by-id/x  (/dev/ttyACM0)". When path equals device and the flag is off, the
    // result is just "2: /dev/ttyACM0", with no parentheses.
    QString text = QString::number(number) + QStringLiteral(": ") + path;
    QStringList notes;
    if (path != device)
        notes << device;
    if (opticon)
        notes << QStringLiteral("Opticon");
    // The notes appear only when there are any, joined by ", " after two spaces.
    if (!notes.isEmpty())
        text += QStringLiteral("  (") + notes.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// In each of these three messages, %1 takes the path of the file concerned.
inline const QString iniCreateFailed = QStringLiteral("Kann Datei  %1 nicht erzeugen!");
inline const QString iniReadFailed = QStringLiteral("Kann Datei  %1 nicht lesen!");
inline const QString iniWriteFailed = QStringLiteral("Kann in Datei  %1 nicht schreiben!");

// The scan file as a file: what is read, who works on it, where it goes.
inline const QString scanFileNoun = QStringLiteral("Scannerdatei");
// %1 takes the import file path.
inline const QString scanFileBusy =
    QStringLiteral("Die Importdatei %1 wird gerade von einer anderen Tekvora-Kopie bearbeitet.\r"
                   "Versuchen Sie es gleich noch einmal.");
// %1 takes the import file path and %2 the reason it could not be filed, on a line of its own.
inline const QString archiveFailed = QStringLiteral("Die Importdatei %1 kann nicht abgelegt werden:\r%2");

// The device commands, as buttons and subcommands name them.
inline const QString discardImport = QStringLiteral("Importdatei verwerfen");
inline const QString clearScanner = QStringLiteral("Scannerspeicher löschen");
inline const QString setScannerClock = QStringLiteral("Scanner-Uhrzeit setzen");

// Failures of the link to the scanner.
inline const QString portNotOpened = QStringLiteral("Die Schnittstelle des Scanners lässt sich nicht öffnen.");
// Each link failure text is a complete sentence without placeholders, so it can be shown as it is.
inline const QString noReply = QStringLiteral("Der Scanner antwortet nicht.");
inline const QString replyCorrupted = QStringLiteral("Die Antwort des Scanners ist gestört (Prüfsummenfehler).");
inline const QString replyIncomplete = QStringLiteral("Die Antwort des Scanners ist unvollständig.");
inline const QString requestRefused = QStringLiteral("Der Scanner hat die Anfrage abgelehnt.");
inline const QString replyGarbled = QStringLiteral("Die Antwort des Scanners ist unlesbar.");
inline const QString linkNotOpen = QStringLiteral("Die Verbindung zum Scanner ist nicht geöffnet.");
inline const QString portAccessDenied =
    QStringLiteral("Der Zugriff auf die Schnittstelle des Scanners wurde verweigert.");

// The register's columns and the hint each shows when entered.
inline const QString typeColumn = QStringLiteral("Typ-Kz");
// registerHint returns each of these hints for its column. An unknown field gets commentHint.
inline const QString typeHint = QStringLiteral("Geben Sie hier eine Zahl ein, die den Typ Ihres Scanners "
                                               "identifiziert. Für Opticon OPN-2001 geben Sie eine \"1\" ein");
inline const QString deviceNameColumn = QStringLiteral("Geräte-Bezeichnung");
inline const QString deviceNameHint =
    QStringLiteral("Geben Sie hier Typbezeichnung Ihres Scanners ein (nur Information).");
inline const QString scannerIdColumn = QStringLiteral("Scanner-ID");
inline const QString scannerIdHint =
    QStringLiteral("Geben Sie hier die auf dem Scanner aufgedruckte Nummer (ID) ein. Sie dient der "
                   "Identifizierung des Scanners beim Einlesen von Barcodes.");
inline const QString staffNumberColumn = QStringLiteral("Pers-Nr.");
inline const QString staffNumberHint =
    QStringLiteral("Wählen Sie per Doppelclick den Mitarbeiter aus, dem der Scanner übergeben wurde.");
inline const QString receivedColumn = QStringLiteral("Erhalten am");
inline const QString receivedHint =
    QStringLiteral("Wählen Sie per Doppelclick das Datum, an dem der Scanner übergeben wurde.");
// registerColumns shows this column as date and time and keeps it read-only.
inline const QString lastReadColumn = QStringLiteral("Zuletzt gelesen");
inline const QString lastReadHint =
    QStringLiteral("In dieser Spalte sehen Sie, wann der Scanner zuletzt ausgelesen wurde.");
// Unlike the last-read column, this one is plain and editable in registerColumns.
inline const QString lastProcessedColumn = QStringLiteral("Zuletzt verarbeitet");
inline const QString lastProcessedHint =
    QStringLiteral("In dieser Spalte sehen Sie, welcher Barcode zuletzt verarbeitet wurde.");
// The binding column is shown as yes/no, matching the "Ja" its hint asks for.
inline const QString bindingColumn = QStringLiteral("Bindung");
inline const QString bindingHint =
    QStringLiteral("Setzen Sie das Kennzeichen auf \"Ja\", wenn über den Scanner die Personalnummer "
                   "für Personenscans ermittelt werden soll. Setzen Sie dieses Kennzeichen nicht, "
                   "wenn über den Scanner Daten für mehrere Mitarbeiter erfasst werden!");
inline const QString commentColumn = QStringLiteral("Kommentar");
// commentHint also serves as registerHint's fallback for fields without a column.
inline const QString commentHint = QStringLiteral("Geben Sie hier einen Kommentar Ihrer Wahl ein.");

// Captions of the scanner window
inline const QString scannerCaption = QStringLiteral("Scanner-Support");
inline const QString readTab = QStringLiteral("Opticon-OPN2001 auslesen");
inline const QString registerTab = QStringLiteral("Scannerverwaltung");
inline const QString syncClockBox = QStringLiteral("Automatisch Zeitsynchronisation durchführen");
inline const QString clearMemoryBox = QStringLiteral("Scannerspeicher nach Auslesen löschen");
inline const QString readButton = QStringLiteral("Scanner lesen");
inline const QString processButton = QStringLiteral("Import verarbeiten");
inline const QString portLabel = QStringLiteral("Port");
inline const QString barcodesLabel = QStringLiteral("Barcodes");
inline const QString deviceIdLabel = QStringLiteral("Geräte-ID");
inline const QString clockLabel = QStringLiteral("Uhrzeit");
inline const QString recordsLabel = QStringLiteral("Datensätze");
inline const QString hintsTitle = QStringLiteral("Hinweise");
inline const QString doubleClickHint = QStringLiteral("Doppelklick wählt aus");
inline const QString standardSiteLabel = QStringLiteral("Standard-Objekt");
inline const QString standardPersonLabel = QStringLiteral("Standard-Person");

// Printed when --port is the last argument and nothing follows to take as its value.
inline const QString portNeedsValue = QStringLiteral("--port braucht eine Portnummer oder einen Gerätepfad.");
// Shared by readUsage, clockUsage and clearUsage. As an inline variable defined earlier in this
// same header, it is initialized before them, so it must stay above them.
inline const QString portHelp =
    QStringLiteral("  --port P     Scanner-Anschluss: Nummer n (n-ter erkannter Anschluss, 1..16) oder Gerätepfad;\n"
                   "               ohne Angabe gilt SCANPORT aus Scandata.ini\n");
// Shown for "ports --help" and together with the refusal of any stray argument.
inline const QString portsUsage =
    QStringLiteral("Aufruf: tekvora-cli scan ports\n\n"
                   "Listet die erkannten Scanner-Anschlüsse: die Nummer, unter der --port und\n"
                   "SCANPORT sie meinen, den festen Namen und das Gerät.\n");
// Shown for "discard --help" and on a stray argument. Confirmation is asked through the prompt,
// and --yes is a global option placed before "scan".
inline const QString discardUsage =
    QStringLiteral("Aufruf: tekvora-cli [--yes] scan discard\n\n"
                   "Verwirft die Importdatei Scanimp.txt (mit Rückfrage; --yes bestätigt).\n");
inline const QString portsSummary = QStringLiteral("Erkannte Scanner-Anschlüsse auflisten");

// The fault names listed here must match those faultFromName accepts. faultFromName also takes
// "none", which this text does not list.
inline const QString emulatorUsage =
    QStringLiteral("Aufruf: tekvora-scanner-emu [--id HEX16] [--barcodes DATEI] [--clock \"tt.mm.jjjj hh:mm:ss\"]\n"
                   "                            [--fault silent|crc|short|slow|negative|length] [BARCODE ...]\n\n"
                   "Ahmt einen Opticon OPN-2001 an einem Pseudo-Terminal nach. Die erste Ausgabezeile ist der\n"
                   "Gerätepfad für den Scanner-Port. BARCODE-Argumente werden mit der Scanner-Uhrzeit gespeichert,\n"
                   "DATEI enthält Zeilen \"tt.mm.jjjj hh:mm:ss BARCODE\". Läuft, bis es beendet wird.\n");
// Ends with "\n" like the usages, because it goes to command-line output.
inline const QString noPseudoTerminal = QStringLiteral("Kein Pseudo-Terminal verfügbar.\n");
// Assembled at static initialization from two literals around portHelp.
inline const QString readUsage =
    QStringLiteral("Aufruf: tekvora-cli scan read [--port P] [--no-clock] [--no-clear]\n\n"
                   "Liest den Scanner in die Importdatei Scanimp.txt, setzt seine Uhr und löscht seinen Speicher.\n"
                   "Solange eine unverarbeitete Importdatei besteht, wird nicht gelesen.\n\n")
    + portHelp
    + QStringLiteral("  --no-clock   keine Zeitsynchronisation\n"
                     "  --no-clear   Scannerspeicher nach dem Auslesen nicht löschen\n");
// clock and clear accept only --port, as runClock and runClear allow, so their usages append
// portHelp alone.
inline const QString clockUsage = QStringLiteral("Aufruf: tekvora-cli scan clock [--port P]\n\n"
                                                 "Setzt die Scanner-Uhrzeit auf die Uhrzeit dieses Computers.\n\n")
                                  + portHelp;
inline const QString clearUsage =
    QStringLiteral("Aufruf: tekvora-cli scan clear [--port P]\n\nLöscht den Scannerspeicher.\n\n") + portHelp;

} // namespace tekvora::scanner::texts
