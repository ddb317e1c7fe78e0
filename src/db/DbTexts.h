/*
 * Holds the German message texts for the client check and upgrade, journal refusal, user-typed
 * SQL, missing tables and fields, refused typed values, opening the store and the command-line
 * help. Texts with %1, %2 and %3 are filled with QString::arg in that order, and "\n" breaks a
 * message over several lines. Two texts are functions because they take a number or several
 * values.
 */
#pragma once

#include <QString>

/// The German texts of the database check and upgrade, and of values typed into fields.
namespace tekvora::db::texts {

// %1 is the version as text. ClientUpgrade passes "1.26" for version 126, after the program
// version in the window title.
inline const QString caption = QStringLiteral("Aktualisierung auf Datenbank-Version %1");
inline const QString firstLine = QStringLiteral("Anpassung der Datenbanken:");
// %1 is the client tag from ClientDirs::clientTag.
inline const QString newClient = QStringLiteral("Neuer Mandant %1 wird angelegt.");
inline const QString copyingAuxDirs = QStringLiteral("Hilfsverzeichnisse werden kopiert.");
// %1 is the template directory and %2 the target. Each path goes on its own line.
inline const QString auxDirNotCopied = QStringLiteral("Verzeichnis %1\nkann nicht nach %2\nkopiert werden");
inline const QString backingUp = QStringLiteral("Datenverzeichnisse werden gesichert.");
// %1 is the data directory being emptied of its database files.
inline const QString emptying = QStringLiteral("Datentabellen in Verzeichnis %1 werden gelöscht.");
inline const QString creatingTables = QStringLiteral("Datenbanken werden angelegt.");
inline const QString deleteBackups = QStringLiteral("Sicherungskopien der Datenbanken löschen?");
inline const QString restoring = QStringLiteral("Datenverzeichnisse werden wiederhergestellt.");
inline const QString migrating = QStringLiteral("Datenbanken werden an aktuelle Programm-Version angepasst.");
inline const QString updatingDir = QStringLiteral("Verzeichnis %1 wird aktualisiert.");
// %1 names the database and %2 the directory, on separate lines.
inline const QString connectionFailed = QStringLiteral("Datenbank %1 kann nicht in\nVerzeichnis %2\nerstellt werden!");
inline const QString askAbort = QStringLiteral("Möchten Sie das Update abbrechen?");
inline const QString carryingForms = QStringLiteral("Druckformular-Layouts werden aktualisiert.");
// %1 is the table, %2 the records copied so far and %3 all records of the table. For example, 40
// of 120 reads "Es wurden 40 von 120 Sätzen kopiert."
inline const QString tableCopyFailed =
    QStringLiteral("Fehler beim Datenbank-Update in Tabelle %1\nEs wurden %2 von %3 Sätzen kopiert.");
inline const QString tableOpenFailed = QStringLiteral("Beim Öffnen der Datei %1 ist ein Fehler aufgetreten!");

// Our own additions: a kept backup copy and an interrupted upgrade whose copy is gone.
inline const QString tableLeftBehind = QStringLiteral("Tabelle %1 wird nicht übernommen; sie bleibt in %2 erhalten.");
// %1 is the backup directory. ClientUpgrade shows this instead of asking about deletion when
// tables stayed behind.
inline const QString backupKept = QStringLiteral("Die Sicherungskopie %1 wird aufbewahrt.");
inline const QString resumingUpgrade = QStringLiteral("Die unterbrochene Aktualisierung wird wiederholt.");
// %1 is the backup path, which stands alone on its own line.
inline const QString backupMissing = QStringLiteral(
    "Die Aktualisierung der Datenbanken wurde unterbrochen,\naber die Sicherungskopie\n%1\nist nicht vorhanden.");

// A journal that cannot be ours: nothing is done with it, the data stay as they are.
inline const QString journalRefused =
    QStringLiteral("Die Datei %1 einer unterbrochenen Aktualisierung wird nicht ausgeführt:\n%2\n"
                   "Die Daten bleiben unverändert. Entfernen Sie die Datei, wenn keine Aktualisierung unterbrochen "
                   "wurde.");
// %1 is the version the journal names.
inline const QString journalVersionWrong = QStringLiteral("Sie nennt die Datenbank-Version %1.");
inline const QString journalNamesOtherDir =
    QStringLiteral("Sie nennt das Verzeichnis %1, das keine Sicherungskopie dieses Mandanten ist.");
inline const QString journalNotNewClient =
    QStringLiteral("Sie gilt einem neuen Mandanten, aber das Datenverzeichnis enthält bereits eine Datenbank.");
inline const QString journalBackupUnreadable =
    QStringLiteral("Die Sicherungskopie %1 enthält keine lesbare Datenbank:\n%2");
// %1 is the backup, %2 the version found in it and %3 the version the journal names.
inline const QString journalBackupVersion =
    QStringLiteral("Die Sicherungskopie %1 hat die Datenbank-Version %2, die Datei nennt %3.");

// Queries the user types.
inline const QString notASelect = QStringLiteral("Die Anweisung liefert keine Datensätze.");
inline const QString oneStatementOnly = QStringLiteral("Es kann nur eine Anweisung auf einmal ausgeführt werden.");
// The byte count fills %1 as a whole number, so 2048 gives "(Bild, 2048 Bytes)".
inline QString pictureSize(qsizetype bytes)
{
    return QStringLiteral("(Bild, %1 Bytes)").arg(bytes);
}

// A table, field or record that is not there.
inline const QString tableNotFound = QStringLiteral("Tabelle %1 nicht gefunden");
inline const QString fieldNotFound = QStringLiteral("Feld %1 nicht gefunden");
inline const QString tableNotOpen = QStringLiteral("Tabelle %1 ist nicht geöffnet");
inline const QString fieldNotChangeable = QStringLiteral("Feld %1 kann nicht geändert werden");
inline const QString noRecordToEdit = QStringLiteral("Kein Datensatz zum Bearbeiten");
inline const QString noRecordToDelete = QStringLiteral("Kein Datensatz zum Löschen");

// Typed values refused for a field.
inline const QString notANumber = QStringLiteral("\"%1\" ist keine gültige Zahl.");
inline const QString notADate = QStringLiteral("\"%1\" ist kein gültiges Datum (TT.MM.JJJJ).");
inline const QString notADateTime = QStringLiteral("\"%1\" ist kein gültiger Zeitpunkt (TT.MM.JJJJ hh:mm).");
// %1 is the field and %2 its maximum number of characters.
inline const QString textTooLong = QStringLiteral("Der Text ist zu lang: das Feld %1 fasst höchstens %2 Zeichen.");

// Opening and creating the store.
inline const QString notOpen = QStringLiteral("Die Datenbank ist nicht geöffnet.");
inline const QString noProgramTables = QStringLiteral("Die Datenbankdatei %1 enthält keine Tabellen von Tekvora.");
inline const QString storeFileMissing = QStringLiteral("Die Datenbankdatei %1 fehlt.");
inline const QString storeFileUnreadable = QStringLiteral("Die Datenbankdatei %1 kann nicht gelesen werden.");
inline const QString storeFileExists = QStringLiteral("Die Datenbankdatei %1 existiert bereits.");
inline const QString dataDirNotCreated = QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden.");
// The alias and data directory come straight after their labels, each part on its own line. The
// store's own message ends the text. openMainDatabase passes kConnectionName as the alias.
inline QString storeNotOpened(const QString &alias, const QString &dataDir, const QString &storeMessage)
{
    return QStringLiteral("Datenbank-Alias (Daten)") + alias + u'\n' + QStringLiteral("in Pfad:") + dataDir + u'\n'
           + QStringLiteral("kann nicht erstellt werden!") + u'\n' + QStringLiteral("Message: ") + storeMessage;
}

// Help for the sql subcommand. Each result row is written with ";" after every field and CR LF at
// the end. Output goes to a file in Windows-1252 or to standard output in UTF-8.
inline const QString sqlUsage =
    QStringLiteral("Aufruf: tekvora-cli sql \"ABFRAGE\" [--out DATEI] [--header]\n"
                   "Führt eine Abfrage aus und schreibt jede Ergebniszeile im CDF-Format (Felder mit \";\"\n"
                   "abgeschlossen, Zeilenende CR LF), mit allen Spalten: Memos als Text in der Zeile,\n"
                   "Bilder mit ihrer Größe.\n"
                   "  --out DATEI  in die Datei schreiben (Windows-1252) statt auf die Ausgabe (UTF-8)\n"
                   "  --header     als erste Zeile die Spaltennamen\n");
// Help for the exec subcommand. It warns that raw statements bypass the month-end closing and the
// change log.
inline const QString execUsage =
    QStringLiteral("Aufruf: tekvora-cli exec \"ANWEISUNG\"\n"
                   "Führt eine SQL-Anweisung (Insert, Update, Delete, ...) aus.\n"
                   "Rohes SQL für Administratoren: es umgeht den Monatsabschluss und steht nicht im\n"
                   "Änderungsprotokoll. Korrekturen der Statistik mit \"tekvora-cli correct\".\n");
inline const QString sqlSummary = QStringLiteral("SQL-Abfrage ausführen und als CDF ausgeben");
inline const QString execSummary = QStringLiteral("SQL-Anweisung ausführen");

} // namespace tekvora::db::texts
