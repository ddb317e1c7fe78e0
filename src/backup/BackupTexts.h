/*
 * Holds the German texts of backup, restore, salvage and deletion of backups as inline constants
 * and small formatting functions. The functions only build strings. They take paths, names,
 * counts, codes or reasons and place them with QString::arg or by concatenation, without checking
 * them. An ampersand in a label or title marks the next letter as the Qt keyboard mnemonic.
 */
#pragma once

#include <QString>
#include <QStringList>

// The messages of backup, restore and deletion of backups, spelled once.
namespace tekvora::backup::texts {

// Numbered failures of writing an archive.
inline const QString createArchiveFailed = QStringLiteral("Fehler beim Anlegen der Sicherungsdatei");
inline const QString writeHeaderFailed = QStringLiteral("Fehler beim Schreiben des Sicherungs-Vorspanns");
inline const QString writeDirectoryFailed = QStringLiteral("Fehler beim Schreiben des Dateiverzeichnisses");
inline const QString memoryInit = QStringLiteral("Nicht genug RAM-Speicher [Init]!");
inline const QString memoryRead = QStringLiteral("Nicht genug RAM-Speicher [Lesen]");
inline const QString openSourceFailed = QStringLiteral("Fehler beim Öffnen der Quelldatdatei");
inline const QString readSourceFailed = QStringLiteral("Fehler beim Lesen der Quelldatei");
inline const QString writeArchiveFailed = QStringLiteral("Fehler beim Schreiben der Sicherungsdatei");
inline const QString createArchiveDirFailed = QStringLiteral("Fehler beim Anlegen des Sicherungsverzeichnisses");

// Numbered failures of a restore.
inline const QString openArchiveFailed = QStringLiteral("Fehler beim Öffnen der Sicherungsdatei");
inline const QString readHeaderFailed = QStringLiteral("Fehler beim Lesen des Sicherungs-Vorspanns");
inline const QString readDirectoryFailed = QStringLiteral("Fehler beim Lesen des Dateiverzeichnisses");
inline const QString readDataFailed = QStringLiteral("Fehler beim Lesen der Sicherungsdaten");
inline const QString createRestoredFailed = QStringLiteral("Fehler beim Anlegen der restaurierten Datei");
inline const QString writeRestoredFailed = QStringLiteral("Fehler beim Schreiben der restaurierten Datei");
inline const QString expandFailed = QStringLiteral("Fehler beim Expandieren der Daten");

// Puts the number in brackets: 12 gives "Unbekannte Fehlerursache [12]".
inline QString unknownCause(int code)
{
    return QStringLiteral("Unbekannte Fehlerursache [%1]").arg(code);
}

// The boxes shown before a numbered failure of the writer.
inline QString sourceNotRead(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht gelesen werden!").arg(path);
}

inline QString archiveNotWritten(const QString &path)
{
    // The " [Data]" suffix is appended after arg, so it follows the sentence whatever the path
    // holds: "/b/x.dat" gives "In Datei /b/x.dat kann nicht geschrieben werden! [Data]".
    return QStringLiteral("In Datei %1 kann nicht geschrieben werden!").arg(path) + QStringLiteral(" [Data]");
}

inline QString blockNotVerified(const QString &path)
{
    // Tells that the compressed data of the named file do not read back without error.
    return QStringLiteral("Die komprimierten Daten der Datei %1 lassen sich nicht fehlerfrei zurücklesen!").arg(path);
}

inline QString archiveTooLarge(const QString &path)
{
    // The 2 GB limit is part of the fixed text; only the archive path is filled in.
    return QStringLiteral("Die Sicherungsdatei %1 würde größer als 2 GB und kann nicht geschrieben werden!").arg(path);
}

inline QString backupFailed(int code, const QString &text)
{
    // Two chained arg calls: the code fills %1, then the text fills %2. A code of 3 with text "x"
    // gives the lines "Fehler bei der Datensicherung." and "Fehlercode = 3 [x]".
    return QStringLiteral("Fehler bei der Datensicherung.\nFehlercode = %1 [%2]").arg(code).arg(text);
}

inline QString restoreFailed(int code, const QString &text)
{
    // Same layout as backupFailed, under the restore's heading.
    return QStringLiteral("Fehler bei der Datenrestauration.\nFehlercode = %1 [%2]").arg(code).arg(text);
}

inline QString filesRestored(int count)
{
    return QStringLiteral("%1 Dateien restauriert").arg(count);
}

inline QString replaceTodaysDataQuestion(const QString &backupDate)
{
    // The backup's date goes in as given; the question warns that all changes made since that
    // backup are lost.
    return QStringLiteral("Die Daten vom %1 ersetzen die heutigen Daten. Alle Änderungen seit dieser Sicherung gehen "
                          "verloren. Wiederherstellen?")
        .arg(backupDate);
}

inline QString undoBackupNamed(const QString &archiveName)
{
    // Names the archive that holds the data as they were before the restore.
    return QStringLiteral("Die Daten vor der Wiederherstellung liegen in der Sicherung %1.").arg(archiveName);
}

// What the three backup dialogs show.
inline const QString kindTitle = QStringLiteral("W&as?");
inline const QString backupPathLabel = QStringLiteral("Sicherungs&pfad");
inline const QString exportPathLabel = QStringLiteral("&Exportpfad");
inline const QString pickBackupDir = QStringLiteral("Verzeichnis für Datensicherungen wählen");
inline const QString pickExportDir = QStringLiteral("Verzeichnis für Datenexport wählen");
inline const QString descriptionLabel = QStringLiteral("&Beschreibung");
inline const QString commentLabel = QStringLiteral("&Kommentar");
inline const QString startButton = QStringLiteral("&Start");
// The three destination names are in the order of BackupDestination: Backup, Export, Vault.
inline const QString destinationBackup = QStringLiteral("Sicherung");
inline const QString destinationExport = QStringLiteral("Export");
inline const QString destinationVault = QStringLiteral("Tresor");
// Column headings of the file grids; the blanks keep them right of the column's edge, as the numbers are.
inline const QString directoryColumn = QStringLiteral("Verzeichnis");
inline const QString fileNameColumn = QStringLiteral("Dateiname");
inline const QString fileSizeColumn = QStringLiteral("  Dateigröße");
inline const QString compressedColumn = QStringLiteral(" Komprimiert");

// The backup dialog.
inline const QString saveCaption = QStringLiteral("Datensicherung");
inline const QString saveTitle = QStringLiteral("W&ohin?");
inline const QString captionBackup = QStringLiteral("Datensicherung");
inline const QString captionExport = QStringLiteral("Datenexport");
inline QString captionVault(const QString &account)
{
    // The account is appended directly after "an ", with no quotes.
    return QStringLiteral("Tresorsicherung an ") + account;
}
inline QString captionWithName(const QString &prefix, const QString &name)
{
    // Example: prefix "Datensicherung" and name "N" give "Datensicherung [N]".
    return prefix + QStringLiteral(" [") + name + u']';
}
inline QString sizeInKilobytes(const QString &thousands)
{
    // The number text goes in as passed, and a blank follows "KB": "1.234" gives "1.234 KB ".
    return thousands + QStringLiteral(" KB ");
}
inline const QString targetDirMissing = QStringLiteral("Sicherungsverzeichnis ist nicht vorhanden!");
inline QString spaceQuestion(const QString &dir)
{
    // The line break falls inside the sentence, so the directory stays on the first line of the
    // box.
    return QStringLiteral("Der Speicher im Sicherungsverzeichnis %1 reicht vermutlich\nnicht aus! Möchten Sie die "
                          "Sicherung trotzdem fortsetzen?")
        .arg(dir);
}
inline const QString backupFinished = QStringLiteral("Sicherung beendet");
// Says that the directories of this backup kind hold no data.
inline const QString nothingToSave =
    QStringLiteral("Nichts zu sichern: die Verzeichnisse dieser Sicherungsart enthalten keine Daten.");
inline const QString savePathsQuestion = QStringLiteral("Sollen die Sicherungspfade gespeichert werden?");
inline const QString transferQuestion = QStringLiteral("Datentransfer starten?");
// Says the backup stays in the backup directory and that the transfer into the vault is not yet
// available.
inline const QString vaultNotAvailable =
    QStringLiteral("Die Sicherung liegt im Sicherungsverzeichnis.\nDie Übertragung in den Tresor ist noch nicht "
                   "verfügbar.");

inline const QString vaultDownloadNotAvailable =
    QStringLiteral("Das Laden von Sicherungen aus dem Tresor ist noch nicht verfügbar.");
// Reports a faulty FTP definition and asks the user to check the FTP settings.
inline const QString vaultAccountFailed =
    QStringLiteral("Fehlerhafte Ftp-Definition. Ftp-Transfer nicht möglich!\nÜberprüfen Sie die Ftp-Einstellungen!");
inline const QString activateQuestion = QStringLiteral("Sicherungsdaten sofort aktivieren?");

inline QString filesNotArchived(const QStringList &paths)
{
    // One path per line after the explanation; with an empty list, the text ends in a line break.
    return QStringLiteral("Diese Dateien wurden nicht gesichert, weil die Sicherungsdatei ihr Verzeichnis, ihren "
                          "Namen oder ihre Größe nicht aufnehmen kann:\n")
           + paths.join(QLatin1Char('\n'));
}

// Descriptions the callers give the backup dialog.
inline QString manualBackupDescription(const QString &date, const QString &time)
{
    // The two-argument arg fills %1 and %2 in one pass, so a date text containing "%2" is not
    // replaced again.
    return QStringLiteral("Manuelle Datensicherung am %1 um %2 Uhr").arg(date, time);
}

inline QString autoBackupBeforePostingDescription(const QString &date)
{
    // The date is appended directly after "am ".
    return QStringLiteral("Autosicherung vor Datenübernahme am ") + date;
}

inline QString autoBackupBeforePostingFailed(const QString &reason)
{
    // The reason sits between the heading and the closing note that nothing was posted, with a
    // blank line before the note.
    return QStringLiteral("Die automatische Datensicherung vor der Datenübernahme ist fehlgeschlagen:\n") + reason
           + QStringLiteral("\n\nEs wurden keine Daten verbucht.");
}

inline QString autoBackupBeforeRestoreDescription(const QString &date)
{
    return QStringLiteral("Autosicherung vor Wiederherstellung am ") + date;
}

inline QString autoBackupBeforeRestoreComment(const QString &archiveName)
{
    // The comment of the automatic backup names the archive that is about to be restored.
    return QStringLiteral("Die Daten vor der Wiederherstellung aus ") + archiveName;
}

inline QString autoBackupBeforeRestoreFailed(const QString &reason)
{
    // Same layout as autoBackupBeforePostingFailed, but the note says no data were changed.
    return QStringLiteral("Die automatische Datensicherung vor der Wiederherstellung ist fehlgeschlagen:\n") + reason
           + QStringLiteral("\n\nEs wurden keine Daten verändert.");
}

// Restore.
inline const QString restoreTitle = QStringLiteral("W&oher?");
inline const QString restoreFromBackup = QStringLiteral("Restauration aus Backup");
inline const QString restoreFromExport = QStringLiteral("Restauration aus Import");
inline QString restoreFromVault(const QString &account)
{
    return QStringLiteral("Datenrestauration aus Tresor ") + account;
}
// Three lines: others are still connected, and all other users must quit Tekvora before data can
// be restored.
inline const QString otherUsersConnected =
    QStringLiteral("Es sind noch andere Benutzer mit Ihren Datenbanken verbunden!\nZur Wiederherstellung von Daten "
                   "müssen alle anderen Benutzer\nTekvora beenden!");
inline const QString abortRestoreQuestion = QStringLiteral("Datenrestauration abbrechen?");
inline const QString restoreFinished = QStringLiteral("Wiederherstellung beendet");
inline const QString resultOk = QStringLiteral("OK");
inline const QString resultFailed = QStringLiteral("FEHLER");

inline QString damagedFiles(const QStringList &files)
{
    // At most ten names are listed. For 13 files, the first 10 follow the heading, then "... und 3
    // weitere". An empty list leaves an empty line under the heading.
    constexpr int kShown = 10;
    QStringList lines = files.mid(0, kShown);
    if (files.size() > kShown)
        lines << QStringLiteral("... und %1 weitere").arg(files.size() - kShown);
    return QStringLiteral("Beschädigt oder nicht lesbar:\n") + lines.join(QLatin1Char('\n'))
           + QStringLiteral("\nEs wurden keine Daten verändert.");
}

inline QString unsafeDirectory(const QString &stored)
{
    // Quotes the stored directory. Like the other restore refusals here, it ends with the note
    // that no data were changed.
    return QStringLiteral("Das Verzeichnis \"%1\" der Sicherung liegt außerhalb der Verzeichnisse des Mandanten.\n"
                          "Es wurden keine Daten verändert.")
        .arg(stored);
}

inline QString unsafeFileName(const QString &name)
{
    // The rejected name is shown in quotes, so blanks at its ends remain visible.
    return QStringLiteral("Der Dateiname \"%1\" der Sicherung ist ungültig.\nEs wurden keine Daten verändert.")
        .arg(name);
}

inline const QString storeWithoutTables = QStringLiteral("keine Tabellen");

inline QString restoreNotJournaled(const QString &reason)
{
    return QStringLiteral("Die Wiederherstellung ließ sich nicht im Änderungsprotokoll der gesicherten Daten "
                          "vermerken (%1).\nEs wurden keine Daten verändert.")
        .arg(reason);
}
// The reason goes in brackets after the statement that the archive holds no readable Tekvora
// database.
inline QString noStoreInArchive(const QString &reason)
{
    return QStringLiteral("Die Sicherung enthält keine lesbare Tekvora-Datenbank (%1).\nEs wurden keine Daten "
                          "verändert.")
        .arg(reason);
}

inline QString stagingFailed(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 kann für die Wiederherstellung nicht vorbereitet werden.\nEs wurden "
                          "keine Daten verändert.")
        .arg(dir);
}

inline QString swapFailed(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 kann nicht ersetzt werden.\nEs wurden keine Daten verändert.").arg(dir);
}

inline QString reopenFailed(const QString &reason)
{
    // Unlike the refusals above, this text says the data were restored and only opening the
    // database failed, so it has no "nothing changed" note.
    return QStringLiteral("Die Daten wurden wiederhergestellt, aber die Datenbank lässt sich nicht öffnen:\n") + reason;
}

// Salvaging the readable files of a damaged archive.
inline const QString salvageButton = QStringLiteral("Lesbare Dateien retten");
inline const QString pickSalvageFolder = QStringLiteral("Neuen Ordner für die geretteten Dateien wählen");

inline QString salvageFolderNotEmpty(const QString &folder)
{
    // Asks for a new folder because the chosen one already holds files.
    return QStringLiteral("Der Ordner %1 ist nicht leer.\nBitte wählen Sie einen neuen Ordner für die geretteten "
                          "Dateien.")
        .arg(folder);
}

inline QString salvageFolderInData(const QString &folder)
{
    // Refuses a folder inside the client's directories and asks for one outside the data.
    return QStringLiteral("Der Ordner %1 liegt in den Verzeichnissen des Mandanten.\nBitte wählen Sie einen "
                          "Ordner außerhalb der Daten.")
        .arg(folder);
}

inline QString filesSalvaged(int count, const QString &folder, const QStringList &damaged)
{
    // With count 5, folder "/r" and no damaged files, the result is "5 Dateien gerettet nach /r",
    // a blank line, and the note that today's data are unchanged. Damaged names get their own
    // section before that note.
    QString text = QStringLiteral("%1 Dateien gerettet nach %2").arg(count).arg(folder);
    if (!damaged.isEmpty())
        text += QStringLiteral("\n\nBeschädigt und nicht gerettet:\n") + damaged.join(QLatin1Char('\n'));
    return text + QStringLiteral("\n\nDie heutigen Daten wurden nicht verändert.");
}

inline QString archiveSound(int count)
{
    // Reports that the archive reads without error, with the number of files checked.
    return QStringLiteral("Die Sicherung ist fehlerfrei lesbar: %1 Dateien geprüft.").arg(count);
}

// Deleting backups.
inline const QString deleteTitle = QStringLiteral("W&o?");
inline const QString deleteFromBackup = QStringLiteral("Sicherungen löschen Backup");
inline const QString deleteFromExport = QStringLiteral("Sicherungen löschen Export");
inline const QString statusHeading = QStringLiteral("Status");
inline const QString markDelete = QStringLiteral("Löschen");
inline const QString deleted = QStringLiteral("Gelöscht");
inline const QString deleteHint = QStringLiteral("Sicherung löschen : Doppelclick");

inline QString notAnArchive(const QString &path)
{
    // Refuses a file that is not an archive and says it will not be deleted.
    return QStringLiteral("%1 ist keine Sicherungsdatei und wird nicht gelöscht.").arg(path);
}

inline QString deleteArchivesQuestion(const QStringList &names)
{
    // One archive name per line between the warning and the closing "Löschen?".
    return QStringLiteral("Diese Sicherungen werden endgültig gelöscht:\n") + names.join(QLatin1Char('\n'))
           + QStringLiteral("\nLöschen?");
}

inline QString archivesDeleted(const QStringList &names)
{
    // Lists the deleted archives, one per line.
    return QStringLiteral("Gelöscht:\n") + names.join(QLatin1Char('\n'));
}

inline QString archiveNotDeleted(const QString &path)
{
    return QStringLiteral("Die Sicherungsdatei %1 kann nicht gelöscht werden.").arg(path);
}
// Leading blanks as with the number column headings above.
inline const QString totalSizeColumn = QStringLiteral("   Gesamtgröße");

inline const QString verifySummary = QStringLiteral("eine Sicherungsdatei vollständig prüfen");
// Exit code 2 stands both for a restore code and for a wrong call, as the text itself states.
inline const QString verifyUsage =
    QStringLiteral("Aufruf: tekvora-cli backup verify DATEI [--verbose]\n\n"
                   "Liest Vorspann und Dateiverzeichnis, expandiert jede Datei und prüft ihre Größe, ohne etwas\n"
                   "zu schreiben. --verbose gibt je Datei OK oder FEHLER aus.\n"
                   "Exit-Code 0: lesbar; 1 bis 9: Fehlercode der Restauration; 2 auch bei falschem Aufruf.\n");
// The text names client 0001 and the description "Autosicherung vor Wiederherstellung" that
// autoBackupBeforeRestoreDescription starts with.
inline const QString restoreUsage =
    QStringLiteral("Aufruf: tekvora-cli [--yes] backup restore DATEI [--verbose]\n\n"
                   "Stellt die Verzeichnisse des Mandanten 0001 aus der Sicherungsdatei wieder her. Vorher fragt\n"
                   "der Befehl nach (nur --yes stellt wieder her) und sichert die heutigen Daten als automatische\n"
                   "Sicherung \"Autosicherung vor Wiederherstellung\"; die Meldung am Ende nennt sie. Die Datei wird\n"
                   "zuerst vollständig gelesen und geprüft; nur wenn sie fehlerfrei ist, werden die Verzeichnisse\n"
                   "ersetzt. Das Datenverzeichnis enthält danach genau die Dateien der Sicherung.\n"
                   "Verweigert, solange ein anderes Tekvora mit den Daten verbunden ist oder eine andere\n"
                   "Datensicherung oder Wiederherstellung läuft.\n"
                   "--verbose gibt je Datei OK oder FEHLER aus.\n"
                   "Exit-Code 0: wiederhergestellt; 1 bis 9: Fehlercode der Restauration; 2 auch bei falschem "
                   "Aufruf.\n");
inline const QString salvageSummary = QStringLiteral("die lesbaren Dateien einer beschädigten Sicherung retten");
// Exit code 1 covers both the first restore code and an unsuitable folder, as the text states.
inline const QString salvageUsage =
    QStringLiteral("Aufruf: tekvora-cli backup salvage DATEI --to ORDNER [--verbose]\n\n"
                   "Für eine Sicherung, die sich nicht als Ganzes wiederherstellen lässt: kopiert jede Datei, deren\n"
                   "Daten fehlerfrei lesbar sind, in den neuen oder leeren ORDNER (außerhalb der Verzeichnisse des\n"
                   "Mandanten), geordnet wie die Verzeichnisse des Mandanten (\"Data0001/...\"), und nennt die\n"
                   "beschädigten. Die heutigen Daten bleiben unberührt. --verbose gibt je Datei OK oder FEHLER aus.\n"
                   "Exit-Code 0: alle Dateien gerettet; 1 bis 9: Fehlercode der letzten beschädigten Datei oder\n"
                   "der unlesbaren Sicherung; 1 auch bei einem ungeeigneten Ordner; 2 bei falschem Aufruf.\n");
inline const QString deleteSummary = QStringLiteral("Sicherungsdateien löschen");
// Exit code 1 means at least one named file was not deleted.
inline const QString deleteUsage =
    QStringLiteral("Aufruf: tekvora-cli [--yes] backup delete DATEI...\n\n"
                   "Löscht die genannten Sicherungsdateien (auch schreibgeschützte) nach einer Rückfrage, die nur\n"
                   "--yes bejaht. Dateien, die keine Sicherungen sind, bleiben unberührt.\n"
                   "Exit-Code 0: alle gelöscht; 1: mindestens eine nicht; 2: falscher Aufruf.\n");

// Ends with the heading "Unterbefehle:" and a line break; the text itself lists no subcommands.
inline const QString backupUsage =
    QStringLiteral("Aufruf: tekvora-cli backup UNTERBEFEHL [ARGUMENTE]\n\n"
                   "Datensicherungen anlegen, auflisten, prüfen, wiederherstellen und löschen.\n\n"
                   "Unterbefehle:\n");
inline const QString invalidKindOrDestination = QStringLiteral("Ungültige Sicherungsart oder ungültiges Ziel.");
inline const QString backupSummary = QStringLiteral("Datensicherungen anlegen, prüfen, wiederherstellen, löschen");
// The limits of 80 and 200 characters are the same cuts BackupRequest documents for the
// description and the comment.
inline const QString createOptionsHelp =
    QStringLiteral("  --description TEXT  Beschreibung, höchstens 80 Zeichen (Vorgabe: \"Manuelle "
                   "Datensicherung am ...\")\n"
                   "  --comment TEXT      Kommentar, höchstens 200 Zeichen\n"
                   "  --verbose           eine Zeile je gesicherter Datei\n"
                   "Reicht der Speicher vermutlich nicht, fragt der Befehl nach (--yes setzt fort).\n"
                   "Exit-Code 0: gesichert oder nichts zu sichern; 1 bis 9: Fehlercode der Datensicherung;\n"
                   "2 auch bei falschem Aufruf.\n");
// Default kind 0, newest first. Without --all-versions, only one database version is listed.
inline const QString listUsage =
    QStringLiteral("Aufruf: tekvora-cli backup list [--kind 0|1|2] [--dest backup|export] [--all-versions]\n\n"
                   "Listet die Sicherungen der Art (Vorgabe 0) wie der Dialog \"Daten wieder herstellen\", die\n"
                   "neueste zuerst: Name, Version, Größe in Bytes, Beschreibung. Ohne --all-versions nur\n"
                   "Sicherungen der Datenbank-Version 0126.\n");

} // namespace tekvora::backup::texts
