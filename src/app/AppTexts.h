/*
 * Keeps the program's German user texts in one namespace. Fixed captions and messages are inline
 * QString constants, so every translation unit shares one object for each. Small functions build
 * messages by splicing paths, counts, reasons or version strings in with QString::arg or plain
 * concatenation. Some texts build on others: the reason-taking databasesNotPrepared wraps the
 * plain one, and driveUnusable appends defaultPathUsed. lockFileNotCreated is a constant that
 * keeps an open %1, which its caller fills with arg.
 */
#pragma once

#include <QString>

// The messages of app's own routines and the texts several subsystems show, spelled once.
namespace tekvora::app::texts {

inline const QString deleteRecord = QStringLiteral("Datensatz löschen?");

inline QString alreadyRunning(const QString &version)
{
    // Plain concatenation, so the version appears exactly as given; for example "2.3" gives
    // "Tekvora 2.3 wurde bereits gestartet!".
    return QStringLiteral("Tekvora ") + version + QStringLiteral(" wurde bereits gestartet!");
}

inline QString databasesNotPrepared()
{
    return QStringLiteral("Datenbanken können nicht erzeugt/angepasst werden!");
}

/// The same below the reason, where there is one.
inline QString databasesNotPrepared(const QString &reason)
{
    // An empty reason returns the bare message. Otherwise the reason comes first, then a blank
    // line, then the message; for example "Platte voll" gives "Platte voll\n\nDatenbanken können
    // nicht erzeugt/angepasst werden!".
    return reason.isEmpty() ? databasesNotPrepared() : reason + QStringLiteral("\n\n") + databasesNotPrepared();
}

/// In front of the main window's caption while the demo client runs, so nobody takes its data for real.
inline const QString demoCaptionMark = QStringLiteral("Demo – ");

// Texts several subsystems show.
inline const QString hoursFormat = QStringLiteral("Stundenformat hh:mm");
inline const QString defineFilter = QStringLiteral("Filter festlegen");
inline const QString chooseStaffCaption = QStringLiteral("Mitarbeiter auswählen");
// These two phrases fit as the purpose argument of defaultPathUsed and driveUnusable, where they
// open the sentence.
inline const QString purposeBackup = QStringLiteral("Zur Datensicherung");
inline const QString purposeExport = QStringLiteral("Zum Datenexport");

inline QString tableNotOpened(const QString &table, const QString &reason)
{
    // The two-argument arg fills %1 and %2 in one pass, so a table name that itself contains "%2"
    // is not replaced by the reason.
    return QStringLiteral("Die Tabelle \"%1\" kann nicht geöffnet werden.\n%2").arg(table, reason);
}

inline QString fileNotOpened(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht geöffnet werden!").arg(path);
}

inline QString fileNotRead(const QString &path)
{
    return QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path);
}

// Files a reader refuses before it reads them; `noun` is what the reader calls its file ("Scannerdatei").
inline QString inputFileMissing(const QString &noun, const QString &path)
{
    // The noun goes first, then the path; "Scannerdatei" and "/s/a.dat" give "Die Scannerdatei
    // /s/a.dat ist nicht vorhanden.".
    return QStringLiteral("Die %1 %2 ist nicht vorhanden.").arg(noun, path);
}

// The argument order is the reverse of the neighbouring reader texts: the path comes first, then
// the noun.
inline QString notARegularFile(const QString &path, const QString &noun)
{
    return QStringLiteral("%1 ist keine gewöhnliche Datei und wird nicht als %2 gelesen.").arg(path, noun);
}

inline QString inputFileTooLarge(const QString &noun, const QString &path, qint64 size, qint64 limit)
{
    // Binary megabytes. The size is rounded up and the limit rounded down, so a file larger than
    // the limit always shows a larger number than the limit.
    constexpr qint64 megabyte = 1024 * 1024;
    // Worked case: a size of 6,000,000 bytes becomes (6,000,000 + 1,048,575) / 1,048,576 = 6, and
    // a limit of 5,000,000 becomes 4, giving "(6 MB, höchstens 4 MB)".
    return QStringLiteral("Die %1 %2 ist zu groß (%3 MB, höchstens %4 MB).")
        .arg(noun, path, QString::number((size + megabyte - 1) / megabyte), QString::number(limit / megabyte));
}

inline QString inputFileUnreadable(const QString &noun, const QString &path, const QString &reason)
{
    // The reason follows a carriage return, not a line feed as in the other multi-line texts here.
    return QStringLiteral("Die %1 %2 kann nicht gelesen werden:\r%3").arg(noun, path, reason);
}

inline QString fileNotWritten(const QString &path)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path);
}

inline QString recordsTransferred(qint64 count)
{
    // Only a count of exactly 1 takes the singular sentence without a number. Every other count, 0
    // and negatives included, takes the plural with the number, for example "Es wurden 0
    // Datensätze übernommen".
    return count == 1 ? QStringLiteral("Es wurde 1 Datensatz übernommen")
                      : QStringLiteral("Es wurden %1 Datensätze übernommen").arg(count);
}

// Captions of buttons and commands several windows carry; the ampersand marks the Alt key.
inline const QString okButton = QStringLiteral("OK");
// Paired captions differ only in the ampersand, so one word can carry different Alt letters in
// different windows; Schließen, for instance, comes on C and on S.
inline const QString okButtonAltO = QStringLiteral("&OK");
inline const QString cancelButton = QStringLiteral("Abbrechen");
inline const QString cancelButtonAltA = QStringLiteral("&Abbrechen");
inline const QString abortButton = QStringLiteral("Abbruch");
inline const QString abortButtonAltA = QStringLiteral("&Abbruch");
inline const QString previewButton = QStringLiteral("Vorschau");
inline const QString previewButtonAltH = QStringLiteral("Vorsc&hau");
inline const QString printButton = QStringLiteral("Drucken");
inline const QString printButtonAltU = QStringLiteral("Dr&uck");
inline const QString closeButton = QStringLiteral("Schließen");
inline const QString closeButtonAltC = QStringLiteral("S&chließen");
inline const QString closeButtonAltS = QStringLiteral("&Schließen");
inline const QString deleteButtonAltL = QStringLiteral("&Löschen");
inline const QString nextPage = QStringLiteral("Nächste Seite");
inline const QString aboutTekvora = QStringLiteral("Über Tekvora");

// The command line's answers to options it cannot use.
inline QString unknownArgument(const QString &argument)
{
    // Concatenated rather than passed through arg, so the argument is shown exactly as typed,
    // percent signs included.
    return QStringLiteral("Unbekanntes Argument: ") + argument;
}

inline QString optionNeedsValue(const QString &option)
{
    // The option leads the sentence, for example "--root braucht einen Wert.".
    return option + QStringLiteral(" braucht einen Wert.");
}

// Names the three options of which one must be given.
inline const QString chooseOutput = QStringLiteral("--pdf, --layout oder --model angeben.");

// Mail and web links.
inline const QString mailAddressInvalid = QStringLiteral("Die Email-Adresse ist ungültig!");
inline const QString mailFailed = QStringLiteral("Fehler beim Mailversand!");
inline const QString websiteFailed = QStringLiteral("Fehler beim Aufsuchen der Website!");

// File routines.

inline const QString lockFileNotCreated = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden.");

// Backups, restores and upgrades of a client run one at a time.
inline const QString dataWorkRunning =
    QStringLiteral("Eine andere Datensicherung oder Wiederherstellung läuft gerade.");

inline QString writeProtected(const QString &path)
{
    // Ends in a question, so it suits a yes/no confirmation rather than a plain error.
    return QStringLiteral("Datei ") + path + QStringLiteral("\nist schreibgeschützt.\nSchreibschutz entfernen?");
}

inline QString dirNotCreatedInTree(const QString &path)
{
    // Differs from dirNotCreated only by the line break before "kann".
    return QStringLiteral("Verzeichnis ") + path + QStringLiteral("\nkann nicht erstellt werden");
}

inline QString dirNotFound(const QString &path)
{
    return QStringLiteral("Das Verzeichnis %1 ist nicht vorhanden.").arg(path);
}

inline QString dirNotCreated(const QString &path)
{
    return QStringLiteral("Verzeichnis ") + path + QStringLiteral(" kann nicht erstellt werden");
}

inline QString fileNotCopied(const QString &path)
{
    return QStringLiteral("Datei ") + path + QStringLiteral("\nkann nicht kopiert werden");
}

inline QString fileNotDeleted(const QString &path, int errorCode)
{
    // The error code goes after "Fehlercode" on its own line; "/d/a.tmp" and 5 give "Datei
    // /d/a.tmp\nkann nicht gelöscht werden!\nFehlercode 5".
    return QStringLiteral("Datei ") + path + QStringLiteral("\nkann nicht gelöscht werden!\nFehlercode ")
           + QString::number(errorCode);
}

inline QString defaultPathUsed(const QString &purpose, const QString &defaultPath)
{
    // purposeBackup and "/r/DTBU0001/" give "Zur Datensicherung wird der
    // Standard-Sicherungspfad\n/r/DTBU0001/\nverwendet!".
    return QStringLiteral("%1 wird der Standard-Sicherungspfad\n%2\nverwendet!").arg(purpose, defaultPath);
}

inline QString driveUnusable(const QString &drive, const QString &purpose, const QString &defaultPath)
{
    // arg is applied to the first literal before the rest is appended, so a "%" sequence in
    // purpose or defaultPath is never substituted. A blank line then separates the drive complaint
    // from the defaultPathUsed sentence.
    return QStringLiteral("Laufwerk %1 ist nicht vorhanden oder kann nicht\nals Sicherungslaufwerk verwendet werden!")
               .arg(drive)
           + QStringLiteral("\n\n") + defaultPathUsed(purpose, defaultPath);
}

inline QString createDirQuestion(const QString &path)
{
    // The path sits on its own line between the statement and the question, so long paths do not
    // split the sentence.
    return QStringLiteral("Das Verzeichnis\n%1\nexistiert noch nicht.\n\nSoll das Verzeichnis angelegt werden?")
        .arg(path);
}

inline QString dirCouldNotBeCreated(const QString &path)
{
    return QStringLiteral("Das Verzeichnis\n%1\nkonnte nicht angelegt werden.").arg(path);
}

// A directory the deletion marker lists that is not the program's own.
inline QString markedDirRefused(const QString &dir, const QString &marker)
{
    // Names both the refused directory and the marker file, and tells the user that removing the
    // marker keeps the directory.
    return QStringLiteral("Das Verzeichnis %1 wird nicht gelöscht, obwohl die Datei %2 es nennt: Tekvora löscht nur "
                          "eigene Arbeitsverzeichnisse.\nEntfernen Sie die Datei, wenn das Verzeichnis bleiben soll.")
        .arg(dir, marker);
}

// Replacing directories as one step (restore).
inline QString journalNotWritten(const QString &file)
{
    return QStringLiteral("Das Protokoll %1 kann nicht geschrieben werden.").arg(file);
}

inline QString replacementNotPrepared(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 kann nicht zum Ersetzen vorbereitet werden.").arg(dir);
}

inline QString directoryNotReplaced(const QString &dir)
{
    // States that every directory was put back, so it reports a replacement that was undone as a
    // whole.
    return QStringLiteral("Das Verzeichnis %1 kann nicht ersetzt werden; alle Verzeichnisse sind wieder wie vorher.")
        .arg(dir);
}

inline QString swapNameTaken(const QString &path)
{
    // Fills the path of an entry that already occupies a name the restore wants to use.
    return QStringLiteral("Unter dem Namen %1 liegt bereits etwas, das nicht zu dieser Wiederherstellung gehört.")
        .arg(path);
}

// A restore journal found at start that is not followed: nothing is changed.
inline QString swapJournalRefused(const QString &file, const QString &reason)
{
    // The reason gets its own line between the refusal and the assurance that nothing changed. The
    // texts below, starting with "Es" or "Das Verzeichnis", read as such reasons.
    return QStringLiteral("Das Protokoll %1 einer unterbrochenen Wiederherstellung wird nicht ausgeführt:\n%2\n"
                          "Es wurden keine Daten verändert. Entfernen Sie die Datei, wenn keine Wiederherstellung "
                          "unterbrochen wurde.")
        .arg(file, reason);
}

// No placeholder; it reads as a reason for swapJournalRefused, "Es" referring to the journal.
inline const QString swapJournalNotOurs =
    QStringLiteral("Es stammt nicht von einer Wiederherstellung dieses Mandanten.");

inline QString swapJournalNamesOtherDir(const QString &dir)
{
    return QStringLiteral("Es nennt das Verzeichnis %1, das nicht zu diesem Mandanten gehört.").arg(dir);
}

inline QString swapDirNotMade(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 wurde nicht von dieser Wiederherstellung angelegt.").arg(dir);
}

inline QString swapDirDoesNotMatch(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 passt nicht zum Stand der Wiederherstellung.").arg(dir);
}

inline QString swapStoreNotSealed(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 enthält nicht die Datenbank, die die Wiederherstellung geprüft hat.")
        .arg(dir);
}

inline QString swapNotRecovered(const QString &file)
{
    // Unlike swapJournalRefused, it does not claim that the data are unchanged; it asks the user
    // to check the directories.
    return QStringLiteral("Eine unterbrochene Wiederherstellung kann nicht abgeschlossen werden (Protokoll %1).\n"
                          "Bitte prüfen Sie die Datenverzeichnisse.")
        .arg(file);
}

inline const QString manualCaption = QStringLiteral("Tekvora-Handbuch");

inline QString manualPageMissing(const QString &path)
{
    // The missing page's path goes on a line of its own.
    return QStringLiteral("Die Seite des Handbuchs fehlt:\n%1").arg(path);
}

// Values typed into a grid or a filter.
inline const QString enterWholeNumber = QStringLiteral("Bitte eine ganze Zahl eingeben.");
// Names both accepted spellings of a duration, a decimal comma and hours:minutes.
inline const QString enterDuration = QStringLiteral("Bitte eine Dauer in Stunden eingeben (z. B. 1,5 oder 1:30).");

// The main window's menus and toolbar
inline const QString fileMenu = QStringLiteral("&Datei");
// Entries and toolbar texts carry no ampersand; only the menu titles fileMenu, settingsMenu,
// functionsMenu, backupMenu and helpMenu mark an Alt letter.
inline const QString sitesEntry = QStringLiteral("Objekte");
inline const QString staffEntry = QStringLiteral("Mitarbeiter");
inline const QString activitiesEntry = QStringLiteral("Tätigkeiten");
inline const QString banksEntry = QStringLiteral("Banken");
inline const QString settingsMenu = QStringLiteral("&Einstellungen");
inline const QString companyEntry = QStringLiteral("Personalisierung");
inline const QString printFormsEntry = QStringLiteral("Druckformulare");
inline const QString functionsMenu = QStringLiteral("&Funktionen");
inline const QString readScannerEntry = QStringLiteral("Scanner auslesen");
inline const QString postScansEntry = QStringLiteral("Scannerdaten verbuchen");
inline const QString editStatsEntry = QStringLiteral("Statistikdaten bearbeiten");
inline const QString exportEntry = QStringLiteral("Daten exportieren");
inline const QString resetWindowsEntry = QStringLiteral("Formulare Grundeinstellung");
inline const QString backupMenu = QStringLiteral("Daten&sicherung");
inline const QString backupEntry = QStringLiteral("Daten sichern");
inline const QString restoreEntry = QStringLiteral("Daten wieder herstellen");
inline const QString deleteBackupsEntry = QStringLiteral("Sicherungsdaten löschen");
inline const QString ftpAccountsEntry = QStringLiteral("Ftp-Zugänge einrichten");
inline const QString remoteServiceEntry = QStringLiteral("Fernservice starten");
inline const QString helpMenu = QStringLiteral("&Hilfe");
inline const QString showHelpEntry = QStringLiteral("Tekvora-Hilfe anzeigen");
inline const QString toolBarTitle = QStringLiteral("Werkzeuge");
inline const QString readScannerButton = QStringLiteral("Scanner einlesen");
inline const QString editSitesButton = QStringLiteral("Objekte bearbeiten");
inline const QString editStaffButton = QStringLiteral("Mitarbeiter bearbeiten");
inline const QString editActivitiesButton = QStringLiteral("Tätigkeiten bearbeiten");
inline const QString previewPrintButton = QStringLiteral("Druckvorschau");
inline const QString editStatsButton = QStringLiteral("Statistk bearbeiten");

// The record navigator's buttons
inline const QString firstRecord = QStringLiteral("Erster Datensatz");
inline const QString priorPage = QStringLiteral("Vorherige Seite");
inline const QString priorRecord = QStringLiteral("Vorheriger Datensatz");
inline const QString nextRecord = QStringLiteral("Nächster Datensatz");
inline const QString lastRecord = QStringLiteral("Letzter Datensatz");
inline const QString insertRecord = QStringLiteral("Datensatz einfügen");
// Same words as deleteRecord but without the question mark: the navigator button's text rather
// than the question before deleting.
inline const QString deleteRecordHint = QStringLiteral("Datensatz löschen");
inline const QString editRecord = QStringLiteral("Datensatz bearbeiten");
inline const QString postRecord = QStringLiteral("Änderungen speichern");
inline const QString cancelRecord = QStringLiteral("Änderungen verwerfen");
inline const QString refreshRecords = QStringLiteral("Daten aktualisieren");
inline const QString filterRecords = QStringLiteral("Filter…");

// Message boxes
inline const QString confirmCaption = QStringLiteral("Bestätigen");
inline const QString informationCaption = QStringLiteral("Information");
inline const QString errorCaption = QStringLiteral("Fehler");
// The ampersands put Ja on Alt+J and Nein on Alt+N.
inline const QString yesButton = QStringLiteral("&Ja");
inline const QString noButton = QStringLiteral("&Nein");
inline const QString infoButton = QStringLiteral("?Info?");
inline const QString chooseDirectoryCaption = QStringLiteral("Verzeichnis auswählen");

// A single literal built from adjacent pieces, with no placeholders; each line ends in "\n", so it
// prints as finished.
inline const QString initUsage = QStringLiteral(
    "Aufruf: tekvora-cli [--root VERZEICHNIS] [--yes | --no] init\n\n"
    "Legt die Verzeichnisse des Mandanten 0001 an, wie es das Programm beim Start tut\n"
    "(Netdir, Privates, Data0001, DTBU0001, IMEX0001, QRFD0001, Scan0001, Temp, Sounds)\n"
    "und schreibt die Pfad-Datei \"Pfade.0001\", wenn sie fehlt.\n"
    "Dann prüft es die Datenbanken wie der Programmstart: ein neuer Mandant erhält die\n"
    "Vorlage-Tabellen, ein älterer wird auf die Datenbank-Version 1.26 angepasst; der Verlauf\n"
    "erscheint zeilenweise. Rückfragen (fehlende Verzeichnisse aus \"Pfade.0001\" anlegen?,\n"
    "Sicherungskopien der Datenbanken löschen?) beantworten --yes/--no; ohne Angabe gilt\n"
    "\"Nein\", die Sicherungskopien bleiben also erhalten.\n"
    "Zum Schluss öffnet es die Datenbank wie der Programmstart und nennt, woher Handbuch und\n"
    "Klänge kommen: aus dem Programmverzeichnis oder aus der Installation (share/tekvora).\n"
    "Exit-Code 0: Datenbanken aktuell; 1: sie konnten nicht erzeugt/angepasst oder nicht geöffnet werden.\n");

// Ends at the heading "Befehle:" with no command names in the text itself.
inline const QString cliUsage =
    QStringLiteral("Aufruf: tekvora-cli [--root VERZEICHNIS] [--yes | --no] BEFEHL [ARGUMENTE]\n\n"
                   "Tekvora ohne Fenster: Stapelverarbeitung und Skripte.\n\n"
                   "Globale Optionen:\n"
                   "  --root VERZEICHNIS  Programmverzeichnis (sonst $TEKVORA_ROOT oder das Standardverzeichnis)\n"
                   "  --yes, --no         Antwort auf alle Rückfragen\n"
                   "  --version           Programmversion ausgeben\n"
                   "  --help              diese Hilfe; BEFEHL --help zeigt die Hilfe eines Befehls\n"
                   "--root, --yes und --no dürfen auch nach dem Befehl stehen.\n\n"
                   "Befehle:\n");

// What "init" reports at its end.
inline QString resourceDirs(const QString &manualDir, const QString &soundDir)
{
    // "/r/Handbuch/Html/" and "/r/Sounds/" give "Handbuch: /r/Handbuch/Html/\nKlänge: /r/Sounds/".
    return QStringLiteral("Handbuch: %1\nKlänge: %2").arg(manualDir, soundDir);
}
// Ends in ": ", so the text that completes the report goes right after it.
inline const QString clientPrepared = QStringLiteral("Mandant 0001 vorbereitet: ");

} // namespace tekvora::app::texts
