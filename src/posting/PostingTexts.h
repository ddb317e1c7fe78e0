/*
 * Holds the German texts of scan processing, checking and posting as inline constants shared by
 * every translation unit: message-box texts, grid column heads, dialog captions and the
 * command-line help, plus helpers that fill numbers into messages. Some texts break lines with \n
 * and others with \r, and the listing header is spaced to line up with the columns of its lines.
 */
#pragma once

#include <QDateTime>
#include <QString>

/// The German messages of processing, checking and posting scans.
namespace tekvora::posting::texts {

// Reported when a scan file holds no scan data at all.
inline const QString noScanData = QStringLiteral("Keine Scannerdaten gefunden!");
// Both texts end with a yes-or-no question about deleting the import file.
inline const QString noUsableScans =
    QStringLiteral("Es wurden keine verwertbaren Scannerdaten gefunden!\nImportdatei löschen?");
inline const QString noRecordsMade = QStringLiteral("Es wurden keine Datensätze erzeugt\nImportdatei löschen?");
/// "Es wurden 12 Barcodes verarbeitet\nund 5 Erfassungssätze gespeichert.\nLetzter verarbeiteter Barcode:..."
QString processingDone(int barcodes, int records, const QString &lastLine);
inline const QString scannerTableUpdateFailed = QStringLiteral("Fehler beim Update der Scannertabelle!");
inline const QString renameFailed = QStringLiteral("Fehler beim Umbenennen der Scannerdatei!");
/// "Diese Scannerdatei wurde bereits am 02.03.2026 07:05 verarbeitet.\rSie wurde als ... abgelegt."
QString alreadyProcessed(const QDateTime &when, const QString &archiveName);
/// One raw record that stays unposted because its month is closed.
inline QString closedMonthScanLine(int id, const QString &start, int objNr, int persNr, int taetigNr)
{
    // Each arg fills the lowest remaining placeholder in turn; for example,
    // closedMonthScanLine(17, "07:05", 4, 12, 3) gives "Satz 17: 07:05, Objekt 4, Mitarbeiter 12,
    // Tätigkeit 3".
    return QStringLiteral("Satz %1: %2, Objekt %3, Mitarbeiter %4, Tätigkeit %5")
        .arg(id)
        .arg(start)
        .arg(objNr)
        .arg(persNr)
        .arg(taetigNr);
}
/// The scans of a scanner not registered yet stay as the scan file.
QString restKept(int scannerId);
// Two lines: the failure itself and the advice to run the processing again.
inline const QString saveFailed =
    QStringLiteral("Fehler beim Speichern der Daten!\nFühren Sie die Verarbeitung noch einmal durch.");

// Closing words of the check and posting actions; runScanCheck and runScanPosting inform the user
// with them.
inline const QString checkDone = QStringLiteral("Prüfung beendet");
inline const QString postingDone = QStringLiteral("Datenübernahme beendet");
// Returned by runScanPosting when the statistics tables are missing.
inline const QString cannotCreateStore = QStringLiteral("Kann Scanner-Ablage nicht anlegen!");
// Confirmation asked before every raw record is deleted; it warns that rows not visible go too and
// suggests deleting rows one by one when in doubt.
inline const QString confirmDeleteAll =
    QStringLiteral("Diese Funktion löscht auch Datensätze, die\nmomentan nicht sichtbar sind!\n"
                   "Löschen Sie im Zweifelsfalle die Zeilen einzeln!\nTrotzdem gesamte Importtabelle löschen?");
// Followed by \r and the store's message when deleting all raw records fails.
inline const QString deleteAllFailed = QStringLiteral("Fehler beim Löschen der gebuchten Daten!");
inline const QString postingFailed = QStringLiteral("Fehler beim Verschieben der Daten!");
inline const QString deletePostedFailed = QStringLiteral("Fehler beim Löschen der verschobenen Daten!");

// Display words for an activity not recorded, a person leaving and a change of site.
inline const QString activityNotRecorded = QStringLiteral("nicht erfasst");
inline const QString personLeaves = QStringLiteral("Person geht");
inline const QString siteChange = QStringLiteral("Baustellenwechsel");

// Captions of the posting dialog and its grid
inline const QString columnTourDate = QStringLiteral("Tourdatum");
inline const QString columnSiteId = QStringLiteral("Obj-ID");
inline const QString columnSiteNumber = QStringLiteral("ObjNr");
inline const QString columnStaffNumber = QStringLiteral("PersNr");
inline const QString columnJobId = QStringLiteral("Job-ID");
inline const QString columnActivity = QStringLiteral("Tätigkeit");
inline const QString columnStart = QStringLiteral("Beginn");
inline const QString columnEnd = QStringLiteral("Ende");
inline const QString columnDuration = QStringLiteral("Dauer");
inline const QString columnMode = QStringLiteral("Modus");
inline const QString columnState = QStringLiteral("Stat");
inline const QString columnScannerId = QStringLiteral("ScannerID");
// Caption and button labels of the posting dialog.
inline const QString postingCaption = QStringLiteral("Scanner-Daten verbuchen");
inline const QString checkButton = QStringLiteral("Daten prüfen");
inline const QString postButton = QStringLiteral("Verbuchen");
inline const QString deleteAllButton = QStringLiteral("Alle löschen");
// The ampersand marks the mnemonic character, as Qt button texts use it.
inline const QString infoButtonAlt = QStringLiteral("&?Info?");
inline const QString recalculateDuration = QStringLiteral("Dauer neu berechnen");

/// The column heads of the raw scan listing, aligned with its lines.
inline const QString scanListingHeader =
    QStringLiteral(" TT E TourID TourNr  ObjID  ObjNr PersNr  JobID  TätNr  Tourdatum      von Uhrzeit"
                   "      bis Uhrzeit Dauer M");

// Help for "scan process": the default file, the rename to Sc<ID>_<timestamp>.SOF, no second
// reading of a file already processed, exit codes 0 and 1, and --yes / --no for the questions.
inline const QString processUsage =
    QStringLiteral("Aufruf: tekvora-cli scan process [--file DATEI]\n\n"
                   "Verarbeitet die Scandatei (Vorgabe: Scanimp.txt im Scanner-Verzeichnis) zu Erfassungssätzen,\n"
                   "gibt das Protokoll aus und benennt die Datei danach in Sc<ID>_<Zeitstempel>.SOF um.\n"
                   "Eine schon verarbeitete Datei wird nicht noch einmal eingelesen, nur abgelegt.\n"
                   "Exit-Code 0: verarbeitet und abgelegt; 1: nichts gespeichert oder nicht abgelegt.\n"
                   "Rückfragen beantworten --yes / --no.\n");
// Help for "scan check": every record ends up with state OK or **.
inline const QString checkUsage =
    QStringLiteral("Aufruf: tekvora-cli scan check\n\n"
                   "Prüft die Erfassungssätze gegen Objekte, Mitarbeiter und Tätigkeiten (Status OK oder **).\n");
// Help for "scan post": posts into the statistics, deletes the posted records with state OK, and
// expects "scan check" to have run first.
inline const QString postUsage =
    QStringLiteral("Aufruf: tekvora-cli scan post\n\n"
                   "Verbucht die Erfassungssätze in die Statistik (Objektbesuche und Mitarbeiterzeiten) und\n"
                   "löscht die verbuchten Sätze mit Status OK. Vorher \"scan check\" ausführen.\n");
// One-line summaries of the three commands.
inline const QString processSummary = QStringLiteral("Scandatei zu Erfassungssätzen verarbeiten");
inline const QString checkSummary = QStringLiteral("Erfassungssätze gegen die Stammdaten prüfen");
inline const QString postSummary = QStringLiteral("Erfassungssätze in die Statistik verbuchen");

/// The last line of "scan process".
inline QString processedSummary(qint64 barcodes, const QString &deviceId, qint64 records)
{
    // Example: processedSummary(12, "A7", 5) gives "Barcodes: 12  Geräte-ID: A7  Datensätze: 5",
    // with two spaces between the parts.
    return QStringLiteral("Barcodes: %1  Geräte-ID: %2  Datensätze: %3").arg(barcodes).arg(deviceId).arg(records);
}

} // namespace tekvora::posting::texts
