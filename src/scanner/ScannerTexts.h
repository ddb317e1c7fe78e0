#pragma once

#include <QString>
#include <QStringList>

/// The scanner dialog's own words, in one place.
namespace tekvora::scanner::texts {

inline const QString noScanner = QStringLiteral("Es ist kein Scanner angeschlossen!");
inline const QString portRange = QStringLiteral("Gültige Port-Werte sind \"1\" .. \"16\"");
inline const QString initError = QStringLiteral("Fehler Init:");
inline const QString readDataError = QStringLiteral("Fehler ReadData:");
inline const QString notRegistered =
    QStringLiteral("Dieser Scanner ist noch nicht in Ihrer Scannerverwaltung registriert!\r"
                   "Sie können keine Barcode-Daten verarbeiten, bevor der Scanner erfasst wurde.\r"
                   "Die eingelesene Scanner-ID ist:");
inline const QString error = QStringLiteral("Fehler");
inline const QString noBarcodes = QStringLiteral("Scanner enthält keine Barcodes!");
inline const QString updateFailed = QStringLiteral("Fehler beim Update der Scannertabelle!\r");
inline const QString clockSynced = QStringLiteral("Zeitsynchronisation durchgeführt");
inline const QString clockSetLinePrefix = QStringLiteral("Scannerzeit auf ");
inline const QString clockSetLineSuffix = QStringLiteral(" gesetzt");
inline const QString memoryClearedLine = QStringLiteral("Scannerspeicher gelöscht");
inline const QString nothingStored = QStringLiteral("Keine Barcodes gespeichert!");
inline const QString clearFailedPrefix = QStringLiteral("Löschen fehlgeschlagen (");
inline const QString clearFailedSuffix = QStringLiteral(")!");
inline const QString memoryCleared = QStringLiteral("Scannerspeicher wurde gelöscht");
inline const QString clockSetPrefix = QStringLiteral("Uhrzeit wurde auf ");
inline const QString clockSetSuffix = QStringLiteral(" gesetzt");
inline const QString clockRange = QStringLiteral("Fehler bei Bereichsprüfung: die Uhrzeit %1 passt nicht in den "
                                                 "Scanner (Jahre 2000 bis 2255).");
inline const QString confirmDiscard = QStringLiteral("Wollen Sie die Importdatei wirklich löschen?");
inline const QString discardFailed = QStringLiteral("Kann Datei  %1 nicht verwerfen!");
inline const QString scanFileExists =
    QStringLiteral("Die Importdatei %1 ist noch nicht verarbeitet.\rVerarbeiten oder verwerfen Sie sie zuerst.");
/// The device exists, but this user lacks the right to open it: say so and name the fix.
inline QString accessDenied(const QString &device, const QString &group, const QString &user)
{
    return QStringLiteral("Der Scanner an %1 ist angeschlossen, aber Sie dürfen ihn nicht öffnen.\r"
                          "Das Gerät gehört der Gruppe \"%2\". Nehmen Sie den Benutzer \"%3\" in diese Gruppe auf\r"
                          "(sudo usermod -aG %2 %3) und melden Sie sich danach neu an.")
        .arg(device, group, user);
}

inline const QString portHint = QStringLiteral("Erkannter Scanner-Anschluss aus der Liste, seine Nummer (1 = erster "
                                               "erkannter) oder ein Gerätepfad wie /dev/ttyACM0");

/// A detected port in the port list: its number for the n-th-port rule and its stable name.
inline QString portChoice(int number, const QString &path, const QString &device, bool opticon)
{
    QString text = QString::number(number) + QStringLiteral(": ") + path;
    QStringList notes;
    if (path != device)
        notes << device;
    if (opticon)
        notes << QStringLiteral("Opticon");
    if (!notes.isEmpty())
        text += QStringLiteral("  (") + notes.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

inline const QString iniCreateFailed = QStringLiteral("Kann Datei  %1 nicht erzeugen!");
inline const QString iniReadFailed = QStringLiteral("Kann Datei  %1 nicht lesen!");
inline const QString iniWriteFailed = QStringLiteral("Kann in Datei  %1 nicht schreiben!");

// The scan file as a file: what is read, who works on it, where it goes.
inline const QString scanFileNoun = QStringLiteral("Scannerdatei");
inline const QString scanFileBusy =
    QStringLiteral("Die Importdatei %1 wird gerade von einer anderen Tekvora-Kopie bearbeitet.\r"
                   "Versuchen Sie es gleich noch einmal.");
inline const QString archiveFailed = QStringLiteral("Die Importdatei %1 kann nicht abgelegt werden:\r%2");

// The device commands, as buttons and subcommands name them.
inline const QString discardImport = QStringLiteral("Importdatei verwerfen");
inline const QString clearScanner = QStringLiteral("Scannerspeicher löschen");
inline const QString setScannerClock = QStringLiteral("Scanner-Uhrzeit setzen");

// Failures of the link to the scanner.
inline const QString portNotOpened = QStringLiteral("Die Schnittstelle des Scanners lässt sich nicht öffnen.");
inline const QString noReply = QStringLiteral("Der Scanner antwortet nicht.");
inline const QString replyCorrupted = QStringLiteral("Die Antwort des Scanners ist gestört (Prüfsummenfehler).");
inline const QString replyIncomplete = QStringLiteral("Die Antwort des Scanners ist unvollständig.");
inline const QString requestRefused = QStringLiteral("Der Scanner hat die Anfrage abgelehnt.");
inline const QString replyGarbled = QStringLiteral("Die Antwort des Scanners ist unlesbar.");
inline const QString linkNotOpen = QStringLiteral("Die Verbindung zum Scanner ist nicht geöffnet.");
inline const QString portAccessDenied =
    QStringLiteral("Der Zugriff auf die Schnittstelle des Scanners wurde verweigert.");

} // namespace tekvora::scanner::texts
