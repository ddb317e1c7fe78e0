#pragma once

#include <QDateTime>
#include <QString>

/// The German messages of processing, checking and posting scans.
namespace tekvora::posting::texts {

inline const QString noScanData = QStringLiteral("Keine Scannerdaten gefunden!");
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
    return QStringLiteral("Satz %1: %2, Objekt %3, Mitarbeiter %4, Tätigkeit %5")
        .arg(id)
        .arg(start)
        .arg(objNr)
        .arg(persNr)
        .arg(taetigNr);
}
/// The scans of a scanner not registered yet stay as the scan file.
QString restKept(int scannerId);
inline const QString saveFailed =
    QStringLiteral("Fehler beim Speichern der Daten!\nFühren Sie die Verarbeitung noch einmal durch.");

inline const QString checkDone = QStringLiteral("Prüfung beendet");
inline const QString postingDone = QStringLiteral("Datenübernahme beendet");
inline const QString cannotCreateStore = QStringLiteral("Kann Scanner-Ablage nicht anlegen!");
inline const QString confirmDeleteAll =
    QStringLiteral("Diese Funktion löscht auch Datensätze, die\nmomentan nicht sichtbar sind!\n"
                   "Löschen Sie im Zweifelsfalle die Zeilen einzeln!\nTrotzdem gesamte Importtabelle löschen?");
inline const QString deleteAllFailed = QStringLiteral("Fehler beim Löschen der gebuchten Daten!");
inline const QString postingFailed = QStringLiteral("Fehler beim Verschieben der Daten!");
inline const QString deletePostedFailed = QStringLiteral("Fehler beim Löschen der verschobenen Daten!");

inline const QString activityNotRecorded = QStringLiteral("nicht erfasst");
inline const QString personLeaves = QStringLiteral("Person geht");
inline const QString siteChange = QStringLiteral("Baustellenwechsel");

} // namespace tekvora::posting::texts
