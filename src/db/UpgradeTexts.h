/*
 * Holds the German texts shown while databases are checked and upgraded, as inline constants
 * shared across translation units. Placeholders %1, %2 and %3 are filled by QString::arg in the
 * order listed. Embedded "\n" characters break a message into several lines of the dialog.
 * Changing a placeholder's number or order requires the same change in every caller that fills it.
 */
#pragma once

#include <QString>

/// The German texts of the database check and upgrade.
namespace tekvora::db::upgradetext {

// %1 is the database version being upgraded to.
inline const QString Caption = QStringLiteral("Aktualisierung auf Datenbank-Version %1");
inline const QString FirstLine = QStringLiteral("Anpassung der Datenbanken:");
// %1 names the client being created.
inline const QString NewClient = QStringLiteral("Neuer Mandant %1 wird angelegt.");
inline const QString CopyingAuxDirs = QStringLiteral("Hilfsverzeichnisse werden kopiert.");
// %1 is the source directory and %2 is the target directory of the copy.
inline const QString AuxDirNotCopied = QStringLiteral("Verzeichnis %1\nkann nicht nach %2\nkopiert werden");
inline const QString BackingUp = QStringLiteral("Datenverzeichnisse werden gesichert.");
// %1 is the directory whose data tables are emptied.
inline const QString Emptying = QStringLiteral("Datentabellen in Verzeichnis %1 werden gelöscht.");
inline const QString CreatingTables = QStringLiteral("Datenbanken werden angelegt.");
inline const QString DeleteBackups = QStringLiteral("Sicherungskopien der Datenbanken löschen?");
inline const QString Restoring = QStringLiteral("Datenverzeichnisse werden wiederhergestellt.");
inline const QString Migrating = QStringLiteral("Datenbanken werden an aktuelle Programm-Version angepasst.");
// %1 is the directory being updated.
inline const QString UpdatingDir = QStringLiteral("Verzeichnis %1 wird aktualisiert.");
// %1 is the database name and %2 is the directory where it cannot be created.
inline const QString ConnectionFailed = QStringLiteral("Datenbank %1 kann nicht in\nVerzeichnis %2\nerstellt werden!");
inline const QString AskAbort = QStringLiteral("Möchten Sie das Update abbrechen?");
inline const QString CarryingForms = QStringLiteral("Druckformular-Layouts werden aktualisiert.");
// %1 is the table, %2 is the number of records copied and %3 is the total number of records.
inline const QString TableCopyFailed =
    QStringLiteral("Fehler beim Datenbank-Update in Tabelle %1\nEs wurden %2 von %3 Sätzen kopiert.");
// %1 is the file that failed to open.
inline const QString TableOpenFailed = QStringLiteral("Beim Öffnen der Datei %1 ist ein Fehler aufgetreten!");
inline const QString StartupFailed = QStringLiteral("Datenbanken können nicht erzeugt/angepasst werden!");

// Our own additions: a kept backup copy and an interrupted upgrade whose copy is gone.
inline const QString TableLeftBehind = QStringLiteral("Tabelle %1 wird nicht übernommen; sie bleibt in %2 erhalten.");
// %1 is the path of the backup copy that is kept.
inline const QString BackupKept = QStringLiteral("Die Sicherungskopie %1 wird aufbewahrt.");
inline const QString ResumingUpgrade = QStringLiteral("Die unterbrochene Aktualisierung wird wiederholt.");
// %1 is the path of the missing backup copy.
inline const QString BackupMissing = QStringLiteral(
    "Die Aktualisierung der Datenbanken wurde unterbrochen,\naber die Sicherungskopie\n%1\nist nicht vorhanden.");

} // namespace tekvora::db::upgradetext
