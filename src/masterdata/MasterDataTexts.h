#pragma once

#include <QString>

namespace tekvora::masterdata::texts {

inline const QString changeSiteNumber = QStringLiteral("ACHTUNG!!!! Sie sind im Begriff, die Objektnummer zu ändern!\n"
                                                       "Beachten Sie bitte, dass durch die Änderung der Bezug\n"
                                                       "zu erledigten (abgelegten) Rechnungen und offenen Posten\n"
                                                       "verloren geht sowie der Datenaustausch mit externen Pro-\n"
                                                       "grammen möglicherweise nicht mehr korrekt ausgeführt werden\n"
                                                       "kann!\n\nMöchten Sie die Objektnummer wirklich ändern?");
inline const QString changeStaffNumber = QStringLiteral("Möchten Sie die Personalnummer wirklich ändern?");
inline const QString changeActivityNumber = QStringLiteral("Möchten Sie die Tätigkeitsnummer wirklich ändern?");

inline const QString siteNumberTaken =
    QStringLiteral("Die Objektnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");
inline const QString staffNumberTaken =
    QStringLiteral("Die Personalnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");
inline const QString activityNumberTaken =
    QStringLiteral("Die Tätigkeitsnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");

inline const QString deleteSite = QStringLiteral("Objekt löschen?");
inline const QString deleteStaff = QStringLiteral("Mitarbeiter löschen?");
inline const QString deleteActivity = QStringLiteral("Tätigkeit löschen?");

inline const QString fillLongTexts = QStringLiteral("Leere Langtexte mit Kurztext vorbelegen?");

inline const QString notSaved = QStringLiteral("Der Datensatz kann nicht gespeichert werden.\n%1");
inline const QString notDeleted = QStringLiteral("Der Datensatz kann nicht gelöscht werden.\n%1");
inline const QString activitiesNotCopied = QStringLiteral("Die Tätigkeiten können nicht kopiert werden.\n%1");
inline const QString notCopied = QStringLiteral("Der Leistungssatz kann nicht kopiert werden.\n%1");

inline const QString bankImportQuestion =
    QStringLiteral("Sie können mit dieser Funktion Bankdaten aus der offiziellen\nListe der Bundesbank importieren.\n\n"
                   "Die Bankleitzahlendatei veröffentlicht die Deutsche Bundesbank auf ihren Internetseiten;\n"
                   "laden Sie dort die Fassung im PC-Format (Textdatei) herunter.\n"
                   "Die vorhandenen Einträge der Bankenliste werden dabei gelöscht.\n\n"
                   "Möchten Sie jetzt Daten importieren?");
inline const QString backupBeforeBankImport = QStringLiteral(
    "Sie sollten vor dem Datenimport eine Datensicherung vornehmen!\nMöchten Sie jetzt die Daten sichern?");
inline const QString deleteBankQuestion = QStringLiteral("Bank löschen?");
inline const QString bankCounter = QStringLiteral("Übernommen: ");
inline const QString bankFileCaption = QStringLiteral("Bankdaten importieren");
inline const QString bankFileFilter = QStringLiteral("Textdateien(*.txt);;alle Dateien (*.*)");
inline const QString chooseLogo = QStringLiteral("Firmenlogo auswählen");
inline const QString logoFilter =
    QStringLiteral("Bitmaps (*.bmp);;Bilder (*.bmp *.png *.jpg *.jpeg);;alle Dateien (*)");
inline const QString deleteLogo = QStringLiteral("Soll die Grafik wirklich gelöscht werden?");
inline const QString noLogo = QStringLiteral("Kein Bild geladen!");
inline const QString logoNotAPicture =
    QStringLiteral("Die Datei %1 enthält kein Bild, das als Firmenlogo dienen kann (BMP, PNG oder JPEG).");
inline const QString logoFileNoun = QStringLiteral("Logodatei");

inline QString logoSize(int width, int height)
{
    return QStringLiteral("Breite : %1\nHöhe  : %2").arg(width).arg(height);
}

inline QString backupBeforeImportDescription(const QString &date)
{
    return QStringLiteral("Autosicherung vor Datenimport am ") + date;
}
inline const QString bankFileNoun = QStringLiteral("Bankleitzahlendatei");
inline const QString invalidBankFile = QStringLiteral("Keine gültige Importdatei!");
inline const QString noRecordsFound = QStringLiteral("Es wurden keine Datensätze gefunden!");

// The selection menus of the site and activity editors.
inline const QString markAll = QStringLiteral("Alle ein");
inline const QString unmarkAll = QStringLiteral("Alle aus");

// Hints of the editors' fields.
inline const QString numberSuggestionHint = QStringLiteral("Doppelklick für Nummern-Vorschlag");
inline const QString searchTermHint = QStringLiteral("Suchbegriff eingeben");

inline const QString printFormsNotRead = QStringLiteral("Die Druckformulare können nicht gelesen werden.\n");

} // namespace tekvora::masterdata::texts
