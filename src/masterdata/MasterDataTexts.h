/*
 * Holds the German texts that the master-data editors, the bank import and the command line show:
 * questions, error messages, window captions, column heads, field labels and hints. Each text is
 * an inline const QString, so every translation unit that includes this header shares one object
 * instead of getting its own copy. A text containing %1 is a template that must be filled with
 * QString::arg before it is shown. MasterRecord fills notSaved and notDeleted with the error text
 * of the step that failed. Two inline functions build texts from values passed to them.
 */
#pragma once

#include <QString>

namespace tekvora::masterdata::texts {

// Asked before a site's number is replaced. The text warns that the change loses the link to
// settled invoices and open items and may break data exchange with other programs, then asks
// whether to go on. Its line breaks, including one that hyphenates a word, are part of the string
// itself.
inline const QString changeSiteNumber = QStringLiteral("ACHTUNG!!!! Sie sind im Begriff, die Objektnummer zu ändern!\n"
                                                       "Beachten Sie bitte, dass durch die Änderung der Bezug\n"
                                                       "zu erledigten (abgelegten) Rechnungen und offenen Posten\n"
                                                       "verloren geht sowie der Datenaustausch mit externen Pro-\n"
                                                       "grammen möglicherweise nicht mehr korrekt ausgeführt werden\n"
                                                       "kann!\n\nMöchten Sie die Objektnummer wirklich ändern?");
// The staff and activity versions are one plain question, without the site text's warning.
inline const QString changeStaffNumber = QStringLiteral("Möchten Sie die Personalnummer wirklich ändern?");
inline const QString changeActivityNumber = QStringLiteral("Möchten Sie die Tätigkeitsnummer wirklich ändern?");

// %1 takes the number that is already in use, and the second line asks for a different number.
inline const QString siteNumberTaken =
    QStringLiteral("Die Objektnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");
inline const QString staffNumberTaken =
    QStringLiteral("Die Personalnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");
inline const QString activityNumberTaken =
    QStringLiteral("Die Tätigkeitsnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");

// Short delete questions, of the kind MasterRecord::remove shows with No as the preset answer
// before deleting anything.
inline const QString deleteSite = QStringLiteral("Objekt löschen?");
inline const QString deleteStaff = QStringLiteral("Mitarbeiter löschen?");
inline const QString deleteActivity = QStringLiteral("Tätigkeit löschen?");

// Asks whether empty long texts should be filled in with the short text.
inline const QString fillLongTexts = QStringLiteral("Leere Langtexte mit Kurztext vorbelegen?");

// %1 takes the error text of the failed step: the fixed first line says what could not be done,
// and the cause follows on its own line. MasterRecord uses notSaved for refused edits, inserts and
// posts, and notDeleted for failed deletes.
inline const QString notSaved = QStringLiteral("Der Datensatz kann nicht gespeichert werden.\n%1");
inline const QString notDeleted = QStringLiteral("Der Datensatz kann nicht gelöscht werden.\n%1");
inline const QString activitiesNotCopied = QStringLiteral("Die Tätigkeiten können nicht kopiert werden.\n%1");
inline const QString notCopied = QStringLiteral("Der Leistungssatz kann nicht kopiert werden.\n%1");

// Shown before a bank import. It says where the Bundesbank list in PC format can be downloaded and
// that the import deletes the existing bank entries, then asks whether to import now.
inline const QString bankImportQuestion =
    QStringLiteral("Sie können mit dieser Funktion Bankdaten aus der offiziellen\nListe der Bundesbank importieren.\n\n"
                   "Die Bankleitzahlendatei veröffentlicht die Deutsche Bundesbank auf ihren Internetseiten;\n"
                   "laden Sie dort die Fassung im PC-Format (Textdatei) herunter.\n"
                   "Die vorhandenen Einträge der Bankenliste werden dabei gelöscht.\n\n"
                   "Möchten Sie jetzt Daten importieren?");
// Recommends a backup before the import and asks whether to make one now.
inline const QString backupBeforeBankImport = QStringLiteral(
    "Sie sollten vor dem Datenimport eine Datensicherung vornehmen!\nMöchten Sie jetzt die Daten sichern?");
inline const QString deleteBankQuestion = QStringLiteral("Bank löschen?");
// Ends in a space so that a count can follow it directly.
inline const QString bankCounter = QStringLiteral("Übernommen: ");
inline const QString bankFileCaption = QStringLiteral("Bankdaten importieren");
// A Qt file dialog filter: entries are separated by ";;", with text files first and every file as
// the fallback.
inline const QString bankFileFilter = QStringLiteral("Textdateien(*.txt);;alle Dateien (*.*)");
inline const QString chooseLogo = QStringLiteral("Firmenlogo auswählen");
// Bitmaps are the first choice, and later entries widen it to PNG and JPEG and then to any file.
// These match the BMP, PNG and JPEG formats that logoNotAPicture names.
inline const QString logoFilter =
    QStringLiteral("Bitmaps (*.bmp);;Bilder (*.bmp *.png *.jpg *.jpeg);;alle Dateien (*)");
inline const QString deleteLogo = QStringLiteral("Soll die Grafik wirklich gelöscht werden?");
inline const QString noLogo = QStringLiteral("Kein Bild geladen!");
// %1 takes the file that turned out to hold no usable picture.
inline const QString logoNotAPicture =
    QStringLiteral("Die Datei %1 enthält kein Bild, das als Firmenlogo dienen kann (BMP, PNG oder JPEG).");
inline const QString logoFileNoun = QStringLiteral("Logodatei");

// Builds the two-line size info for a logo, width first. The labels are padded to the same width
// so that both colons line up.
inline QString logoSize(int width, int height)
{
    return QStringLiteral("Breite : %1\nHöhe  : %2").arg(width).arg(height);
}

// The date text is appended exactly as given, so the caller decides its format.
inline QString backupBeforeImportDescription(const QString &date)
{
    return QStringLiteral("Autosicherung vor Datenimport am ") + date;
}
inline const QString bankFileNoun = QStringLiteral("Bankleitzahlendatei");
// These are the two failures named in BankList.h: a first line that is not 188 characters long,
// and a list with no bank to take.
inline const QString invalidBankFile = QStringLiteral("Keine gültige Importdatei!");
inline const QString noRecordsFound = QStringLiteral("Es wurden keine Datensätze gefunden!");

// The selection menus of the site and activity editors.
inline const QString markAll = QStringLiteral("Alle ein");
// The counterpart of markAll in the same selection menus.
inline const QString unmarkAll = QStringLiteral("Alle aus");

// Hints of the editors' fields.
inline const QString numberSuggestionHint = QStringLiteral("Doppelklick für Nummern-Vorschlag");
// Placeholder hint for the editors' search fields.
inline const QString searchTermHint = QStringLiteral("Suchbegriff eingeben");

// Ends in a line break, ready for a cause to be appended after it.
inline const QString printFormsNotRead = QStringLiteral("Die Druckformulare können nicht gelesen werden.\n");

// Captions of the editor windows and the choices
inline const QString companyCaption = QStringLiteral("Firmendaten");
// Label for the client's internal name in the company window.
inline const QString internalNameLabel = QStringLiteral("Mandanten-Name");
inline const QString postButton = QStringLiteral("Übernehmen");
inline const QString basicDataPage = QStringLiteral("Grunddaten");
inline const QString miscPage = QStringLiteral("Diverses");
inline const QString miscTitle = QStringLiteral("Verschiedene Informationen");
inline const QString name1Label = QStringLiteral("Name 1");
inline const QString name2Label = QStringLiteral("Name 2");
inline const QString name3Label = QStringLiteral("Name 3");
inline const QString phoneLabel = QStringLiteral("Telefon");
inline const QString mobileLabel = QStringLiteral("Handy");
inline const QString faxLabel = QStringLiteral("Fax");
inline const QString emailLabel = QStringLiteral("E-Mail");
inline const QString addressGroup = QStringLiteral("Adressdaten");
inline const QString cityLabel = QStringLiteral("Ort");
inline const QString streetLabel = QStringLiteral("Straße");
// Ends in a slash, so the label reads as "postcode/".
inline const QString postcodeLabel = QStringLiteral("Plz/");
inline const QString internetLabel = QStringLiteral("Internet");
inline const QString bankGroup = QStringLiteral("Bankverbindung");
inline const QString bankNameLabel = QStringLiteral("Bankname");
inline const QString bankCodeLabel = QStringLiteral("BLZ");
inline const QString accountLabel = QStringLiteral("Konto-Nr");
inline const QString baseNumbersGroup = QStringLiteral("Basis-Nummern");
inline const QString activitiesCaption = QStringLiteral("Tätigkeiten");
inline const QString staffLabel = QStringLiteral("Personal");
inline const QString sitesCaption = QStringLiteral("Objekte");
inline const QString logoGroup = QStringLiteral("Firmenlogo");
inline const QString logoHint = QStringLiteral("Logo-Funktionen: rechte Maustaste");
inline const QString transparentBox = QStringLiteral("Transparent");
inline const QString autoBackupGroup = QStringLiteral("Automatische Datensicherung vor :");
inline const QString autoBackupOnTakeover = QStringLiteral("Datenübernahme");
// In a Qt label the "&" makes the following L the Alt shortcut letter; the footer group's text has
// no shortcut.
inline const QString headerGroup = QStringLiteral("Kopfzeile &Listen");
inline const QString footerGroup = QStringLiteral("Fußzeile Listen");
inline const QString loadPicture = QStringLiteral("Bild laden");
inline const QString deletePicture = QStringLiteral("Bild löschen");
inline const QString pictureInfo = QStringLiteral("Info");
inline const QString siteNumberColumn = QStringLiteral("Obj.-Nr.");
inline const QString matchLabel = QStringLiteral("Suchbegriff");
inline const QString postcodeColumn = QStringLiteral("Plz");
inline const QString activeColumn = QStringLiteral("Aktiv");
inline const QString markColumn = QStringLiteral("Wahl");
inline const QString sectionColumn = QStringLiteral("Abschnitt");
inline const QString activityNumberColumn = QStringLiteral("T.-Nr.");
inline const QString activityNameColumn = QStringLiteral("Bezeichnung der Tätigkeit");
inline const QString firstDateColumn = QStringLiteral("Ersttermin");
inline const QString intervalColumn = QStringLiteral("Ausf.-Intervall");
inline const QString weekdaysColumn = QStringLiteral("W-Tage");
inline const QString minutesColumn = QStringLiteral("Dauer (Min.)");
inline const QString activeBox = QStringLiteral("Aktive");
inline const QString inactiveBox = QStringLiteral("Inaktive");
// The key combination Alt+Backspace, given as the hint for cancelling.
inline const QString cancelHint = QStringLiteral("Alt+Rücktaste");
inline const QString longTextGroup = QStringLiteral("Langtext");
inline const QString copyFromSite = QStringLiteral("Kopieren von Objekt");
inline const QString staffNumberColumn = QStringLiteral("P.-Nr");
inline const QString nameColumn = QStringLiteral("Name");
inline const QString firstNameLabel = QStringLiteral("Vorname");
inline const QString staffCaption = QStringLiteral("Mitarbeiter");
inline const QString activeOnlyBox = QStringLiteral("nur Aktive");
inline const QString staffPageTitle = QStringLiteral("Name und Telefon des Mitarbeiters");
inline const QString calendarHint = QStringLiteral("Doppelklick öffnet den Kalender");
inline const QString numberColumn = QStringLiteral("Nummer");
inline const QString groupColumn = QStringLiteral("Gruppe");
inline const QString descriptionColumn = QStringLiteral("Beschreibungstext");
inline const QString textCopyButton = QStringLiteral("Textcopy");
inline const QString copyServiceRecord = QStringLiteral("Leistungssatz kopieren");
inline const QString bankNameColumn = QStringLiteral("Name der Bank");
inline const QString importButton = QStringLiteral("Import");
inline const QString searchLabel = QStringLiteral("Suchen");
// Captions of the choice dialogs for database, options and print forms.
inline const QString databaseChoiceCaption = QStringLiteral("Datenbank-Auswahl");
inline const QString optionsGroup = QStringLiteral("Optionen...");
inline const QString optionsCaption = QStringLiteral("Optionsauswahl");
inline const QString formIdColumn = QStringLiteral("ID");
inline const QString fileNameColumn = QStringLiteral("Dateiname");
inline const QString descriptionLabel = QStringLiteral("Beschreibung");
inline const QString printFormChoiceCaption = QStringLiteral("Druckformular-Auswahl");
inline const QString chooseSiteCaption = QStringLiteral("Objekt auswählen");
// The site number is written differently in different places: "Obj.-Nr." in the site grid,
// "ObjNr." in the site choice and "Obj-Nr." as a field label.
inline const QString siteChoiceNumberColumn = QStringLiteral("ObjNr.");
inline const QString shortNumberColumn = QStringLiteral("Nr.");
inline const QString intervalLabel = QStringLiteral("Ausführungsintervall");
inline const QString chooseIntervalCaption = QStringLiteral("Ausführungs-Intervall (Turnus) auswählen");
inline const QString siteNumberLabel = QStringLiteral("Obj-Nr.");
inline const QString siteEmailLabel = QStringLiteral("Email");
inline const QString websiteLabel = QStringLiteral("Website");
inline const QString clerkLabel = QStringLiteral("Sachbearbeiter");
inline const QString salutationLabel = QStringLiteral("Anrede");
inline const QString staffNumberLabel = QStringLiteral("Personal-Nr");
inline const QString countryLabel = QStringLiteral("Land");
inline const QString birthdayLabel = QStringLiteral("Geburtsdatum");
inline const QString banksCaption = QStringLiteral("Banken");
inline const QString chooseActivityCaption = QStringLiteral("Taetigkeit auswählen");

// Usage text for the command line's banks command. "list" prints code, tab and name, sorted by
// name. "import" replaces the list with the Bundesbank file only when --yes answers the question,
// and the old list stays on --no, on an invalid file or when no line matches. Only main offices
// with a valid code are taken, each name once with its first code, as readBankList and
// replaceBanks do. Exit code 0 means done, 1 means invalid file, no bank or refused, and 2 means a
// wrong call.
inline const QString banksUsage =
    QStringLiteral("Aufruf: tekvora-cli [--root VERZEICHNIS] [--yes | --no] banks list\n"
                   "       tekvora-cli [--root VERZEICHNIS] [--yes | --no] banks import DATEI\n\n"
                   "list    gibt die Bankenliste aus: Bankleitzahl, Tabulator, Name, nach Namen sortiert.\n"
                   "import  ersetzt die Bankenliste durch die Bankleitzahlendatei der Deutschen Bundesbank\n"
                   "        (Textdatei im PC-Format, jede Zeile 188 Zeichen). Die Rückfrage, ob die\n"
                   "        vorhandenen Einträge ersetzt werden sollen, beantwortet --yes; ohne --yes\n"
                   "        bleibt die Liste unverändert. Übernommen werden die Hauptstellen (Merkmal 1)\n"
                   "        mit gültiger Bankleitzahl, jeder Name einmal mit der ersten Bankleitzahl.\n"
                   "        Eine Datei ohne eine passende Zeile lässt die bisherige Liste stehen.\n"
                   "Exit-Code 0: erledigt; 1: Datei ungültig, keine Bank gefunden oder abgelehnt; 2: Aufruf falsch.\n");

} // namespace tekvora::masterdata::texts
