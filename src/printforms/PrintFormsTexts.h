/*
 * Holds every user-facing German text of the print-form code as inline constants or small
 * builders: messages and questions, editor and designer captions, button labels, file-dialog
 * filters, command-line help and report descriptions. The constants are C++17 inline variables, so
 * each name is one object across all translation units that include the header. Builders either
 * append their argument or fill %1 with QString::arg; formNotOfReport keeps %1 and %2 for the
 * caller to fill. Some texts spell out numbers or file names that other code also uses, so both
 * sides have to change together.
 */
#pragma once

#include <QString>
#include <QStringList>

// The print forms' messages, spelled once.
namespace tekvora::printforms::texts {

inline QString layoutNotLoaded(const QString &path)
{
    // The path is appended verbatim between carriage returns, so it stands on its own line and a
    // '%' inside it is never read as a placeholder; the note that defaults are used follows on the
    // last line.
    return QStringLiteral("Formularlayout konnte nicht aus\r") + path + QStringLiteral("\rgeladen werden!\r")
           + QStringLiteral("Voreinstellungen werden verwendet");
}

inline QString reportNotAssigned(int formType)
{
    // Example: formType 15000 gives "Basis-Report nicht zugewiesen GetControlList(15000)"; the
    // closing parenthesis is appended as a single UTF-16 character.
    return QStringLiteral("Basis-Report nicht zugewiesen GetControlList(") + QString::number(formType) + u')';
}

inline const QString saveChangesQuestion = QStringLiteral("Änderungen speichern?");
inline QString formSaved(const QString &path)
{
    // arg() puts the path where %1 stands, so it appears once, after the colon.
    return QStringLiteral("Druckformular gespeichert: %1").arg(path);
}
inline QString fileNotCreated(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht erzeugt werden!").arg(path);
}

inline const QString sumTooLarge = QStringLiteral("Die berechnete Summe ist zu groß und wird nicht übernommen.");

// The text editor.
inline const QString textEditorCaption = QStringLiteral("Texteditor");
inline const QString endEditing = QStringLiteral("Bearbeitung beenden");
// This text labels the size button itself; the picture the button shows while the editor is large
// is looked up under shrinkEditorIcon, which is never displayed.
inline const QString toggleEditorSize = QStringLiteral("Editierfenster groß/klein");
/// Only the key of the size button's picture while the editor is large.
inline const QString shrinkEditorIcon = QStringLiteral("Editierfenster klein");
inline const QString loadBlockHint = QStringLiteral("Datei/Block laden");
inline const QString saveBlockHint = QStringLiteral("Datei/Block speichern");
inline const QString printText = QStringLiteral("Text drucken");
inline const QString chooseFont = QStringLiteral("Schrift auswählen");
inline const QString bold = QStringLiteral("Fett");
inline const QString italic = QStringLiteral("Kursiv");
inline const QString underline = QStringLiteral("Unterstrichen");
inline const QString alignLeft = QStringLiteral("linksbündig");
inline const QString alignCenter = QStringLiteral("zentriert");
inline const QString alignRight = QStringLiteral("rechtsbündig");
inline const QString cutSelection = QStringLiteral("Auswahl löschen");
inline const QString copySelection = QStringLiteral("Auswahl kopieren");
inline const QString pasteClipboard = QStringLiteral("Zwischenablage einfügen");
inline const QString undo = QStringLiteral("Widerrufen");
inline const QString calculate = QStringLiteral("Berechnen");
inline const QString loadBlock = QStringLiteral("Textbaustein laden");
inline const QString saveBlock = QStringLiteral("Textbaustein speichern");
// Qt file-dialog filter syntax: ";;" separates the choices and the patterns in parentheses select
// the files, so opening offers RTF or plain text while saving offers RTF only.
inline const QString textBlockOpenFilter = QStringLiteral("Rich-Text-Dateien (*.rtf);;Textdateien (*.txt)");
inline const QString textBlockSaveFilter = QStringLiteral("Rich-Text-Datei (*.rtf)");

inline const QString textBlockFileNoun = QStringLiteral("Textbausteindatei");
inline const QString definitionFileNoun = QStringLiteral("Formulardatei");

inline QString overwriteTextBlock(const QString &path)
{
    // Unlike the messages joined with carriage returns, this one breaks its line with \n.
    return QStringLiteral("Die Datei %1 besteht bereits.\nMöchten Sie sie überschreiben?").arg(path);
}

// The designer.

inline const QString designerCaption = QStringLiteral("Druckformulare anpassen");
inline const QString newDefinition = QStringLiteral("Neue Formulardefinition wird erzeugt!");
/// The paper bins of the options dialog; a bin's number is its position here.
inline QStringList paperBins()
{
    // Fourteen entries, so positions 0 to 13; inserting or reordering one changes the name every
    // later bin number shows.
    return {QStringLiteral("Erstes Fach"),      QStringLiteral("Oberes Fach"),
            QStringLiteral("Unteres Fach"),     QStringLiteral("Mittleres Fach"),
            QStringLiteral("Manueller Einzug"), QStringLiteral("Umschlagfach"),
            QStringLiteral("Umschlag manuell"), QStringLiteral("Auto"),
            QStringLiteral("Traktor"),          QStringLiteral("Klein-Format"),
            QStringLiteral("Groß-Format,"),     QStringLiteral("Übergröße,"),
            QStringLiteral("Kassette"),         QStringLiteral("Letztes Fach")};
}
inline const QString marginsTooWide = QStringLiteral("Die Formularränder lassen keinen Platz zum Drucken!");

// The register of print forms and its management dialog.

inline const QString manageCaption = QStringLiteral("Druckformulare verwalten");
inline const QString invalidFormId = QStringLiteral("Ungültige Formular-Identifizierung!");
inline const QString functionNotAllowed = QStringLiteral("Funktion ist für dieses Formular nicht erlaubt!");
// The invoice texts name the first invoice form's definition file literally, so they do not follow
// a change of that file name.
inline const QString invoiceHeadQuestion =
    QStringLiteral("Aktuelles Formular an das erste Rechnungsformular (ORM10001.QFD) anpassen?");
inline const QString invoiceHeadDone = QStringLiteral("Aktuelles Formular wurde an Rechnungslayout 1 angepasst");
inline const QString invoiceHeadFailed = QStringLiteral(
    "Die Formularanpassung ist fehlgeschlagen.\rPrüfen Sie, ob Rechnungsformular 1 (QRM10001.QFD) existiert!");
inline const QString importQuestion =
    QStringLiteral("Vorhandene Formular-Layouts werden beim Import möglicherweise ersetzt!\r"
                   "Möchten Sie den Import trotzdem durchführen?");
inline const QString replaceTitlesQuestion = QStringLiteral("Sollen vorhandene Formularnamen ersetzt werden?");
// The limit 60 is written into the text, not taken from kMaxTitleLength, so changing that constant
// needs this text changed too.
inline const QString titleTooLong = QStringLiteral("Der Formularname darf höchstens 60 Zeichen lang sein!");

inline QString importedCount(int count)
{
    // Example: importedCount(3) gives "Es wurden 3 Layouts importiert!"; arg(int) prints a plain
    // decimal number without digit grouping.
    return QStringLiteral("Es wurden %1 Layouts importiert!").arg(count);
}

inline QString backupDescription(const QString &today)
{
    // today is appended exactly as given, so the caller decides how the date looks.
    return QStringLiteral("Sicherung der Hilfsdaten am ") + today;
}

inline QString noFreeFormId(int formType)
{
    // The 99 is written out; it matches the count of IDs per type that FormRegister's nextFreeId
    // can hand out only while both stay the same.
    return QStringLiteral("Für das Formular %1 sind alle 99 Formularnummern vergeben!").arg(formType);
}

inline QString importDirMissing(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 existiert nicht!").arg(dir);
}

inline QString builtInFormKept(int formId)
{
    // Example: builtInFormKept(15000) puts 15000 where %1 stands; noSuchForm and formDeleted fill
    // the form ID the same way.
    return QStringLiteral("Das Formular %1 ist ein Grundformular und kann nicht gelöscht werden.").arg(formId);
}

inline QString noSuchForm(int formId)
{
    return QStringLiteral("Das Formular %1 gibt es nicht.").arg(formId);
}

inline QString formDeleted(int formId)
{
    return QStringLiteral("Das Formular %1 wurde gelöscht.").arg(formId);
}

inline QString registerNotChanged(const QString &storeMessage)
{
    // The store's own message follows on a new line after a carriage return.
    return QStringLiteral("Die Formularliste kann nicht geändert werden:\r") + storeMessage;
}

// Captions of the designer, its element dialogs and the form management
inline const QString fontCaption = QStringLiteral("Font");
// Captions and labels of the designer's element dialogs (font, frame, alignment, picture, options)
// and of the management list; several repeat earlier texts in different capitalisation, e.g.
// alignLeftOption against alignLeft, and stay separate strings.
inline const QString strikeOut = QStringLiteral("Durchgestrichen");
inline const QString fontNameLabel = QStringLiteral("Schriftart");
inline const QString fontSizeLabel = QStringLiteral("Schriftgrad");
inline const QString colourLabel = QStringLiteral("Farbe");
inline const QString frameCaption = QStringLiteral("Rahmeneinstellungen");
inline const QString frameTop = QStringLiteral("Rahmen oben");
inline const QString frameBottom = QStringLiteral("Rahmen unten");
inline const QString frameRight = QStringLiteral("Rahmen rechts");
inline const QString frameLeft = QStringLiteral("Rahmen links");
inline const QString lineWidthLabel = QStringLiteral("Strichstärke");
inline const QString alignmentCaption = QStringLiteral("Ausrichtung");
inline const QString textAlignmentTitle = QStringLiteral("Textausrichtung");
inline const QString alignLeftOption = QStringLiteral("Linksbündig");
inline const QString alignRightOption = QStringLiteral("Rechtsbündig");
inline const QString alignCentre = QStringLiteral("Zentriert");
inline const QString pictureCaption = QStringLiteral("Bild formatieren");
inline const QString stretchPicture = QStringLiteral("Bildgröße anpassen");
inline const QString centrePicture = QStringLiteral("Bild zentrieren");
inline const QString optionsCaption = QStringLiteral("Optionen einstellen");
inline const QString defaultPrinter = QStringLiteral("Standard-Drucker");
inline const QString printerChoice = QStringLiteral("Druckerauswahl");
inline const QString paperSource = QStringLiteral("Einzug");
inline const QString elementNameColumn = QStringLiteral("Feldbezeichnung");
inline const QString elementActiveColumn = QStringLiteral("Aktiv");
inline const QString baseFormColumn = QStringLiteral("Grundformular");
inline const QString formColumn = QStringLiteral("Formular");
inline const QString formIdColumn = QStringLiteral("ID");
inline const QString userFormsColumn = QStringLiteral("Benutzerdefinierte Formulare");
inline const QString fileNameLabel = QStringLiteral("Dateiname");
// The '&' marks the next letter as the Qt keyboard mnemonic and is not shown: "Überneh&men" reads
// "Übernehmen" with Alt+M, "&Neu" gives Alt+N.
inline const QString takeOverButton = QStringLiteral("Überneh&men");
inline const QString newButton = QStringLiteral("&Neu");
inline const QString editButton = QStringLiteral("&Bearbeiten");
inline const QString copyButton = QStringLiteral("&Kopieren");
inline const QString headerCopyButton = QStringLiteral("Kopf-Kopie");
inline const QString saveLayoutsButton = QStringLiteral("Formular-Layouts sichern");
inline const QString importButton = QStringLiteral("&Importieren");
inline const QString saveButton = QStringLiteral("Speichern");
inline const QString undoButton = QStringLiteral("Rückgängig");
// "Strg+Z" is only part of the text; this string does not bind the shortcut.
inline const QString undoHint = QStringLiteral("Rückgängig (Strg+Z)");
inline const QString optionsButton = QStringLiteral("Optionen");
inline const QString gridBox = QStringLiteral("Raster");
inline const QString widthLabel = QStringLiteral("Breite");
inline const QString heightLabel = QStringLiteral("Höhe");
inline const QString leftLabel = QStringLiteral("Links");
inline const QString topLabel = QStringLiteral("Oben");
inline const QString marginsGroup = QStringLiteral("Formularränder");
inline const QString rightLabel = QStringLiteral("Rechts");
inline const QString bottomLabel = QStringLiteral("Unten");
inline const QString formatMenu = QStringLiteral("Formatieren");
inline const QString frameMenu = QStringLiteral("Rahmen");
inline const QString captionMenu = QStringLiteral("Beschriftung");
inline const QString maskMenu = QStringLiteral("Formatierung");
inline const QString loadShort = QStringLiteral("Laden");
inline const QString printShort = QStringLiteral("Druck");
inline const QString fontShort = QStringLiteral("Schrift");

// Describes seven subcommands and the exit codes 0, 1 and 2; the text only describes them and
// enforces nothing, so it has to change together with the command handling.
inline const QString formsUsage = QStringLiteral(
    "Aufruf: tekvora-cli forms list [TYP]\n"
    "        tekvora-cli forms new TYP [TITEL]\n"
    "        tekvora-cli forms copy ID\n"
    "        tekvora-cli forms title ID TITEL\n"
    "        tekvora-cli forms delete ID\n"
    "        tekvora-cli forms import VERZEICHNIS\n"
    "        tekvora-cli forms register\n\n"
    "Verwaltet die Druckformulare (QrFrmDef) und ihre Formulardateien (ORM?????.QFD):\n"
    "  list      Formulare mit ID, Typ, Schutz, Dateiname und Titel, nach ID\n"
    "  new       neues Benutzerformular mit der ersten freien ID des Typs\n"
    "  copy      Kopie eines Formulars mit neuer ID und Kopie seiner Datei\n"
    "  title     Titel eines Formulars ändern (höchstens 60 Zeichen)\n"
    "  delete    Formulardatei und Benutzerformular löschen (fragt; --yes bestätigt)\n"
    "  import    Formulardateien eines Verzeichnisses übernehmen und registrieren (fragt; --yes bestätigt)\n"
    "  register  Formulardateien des Formularverzeichnisses registrieren (--yes ersetzt vorhandene Titel)\n\n"
    "Exit-Code 0: erledigt; 1: Datenbank- oder Dateifehler, abgelehnt; 2: falscher Aufruf.\n");
inline const QString formsSummary =
    QStringLiteral("Druckformulare anlegen, kopieren, löschen, importieren, registrieren");

// Kept as a template: %1 takes the form and %2 the report, filled by the caller through arg().
inline const QString formNotOfReport = QStringLiteral("Das Formular %1 gehört nicht zum Bericht %2.");

// "  --pdf DATEI  " and "  --layout     " are both 15 characters, so the continuation lines are
// indented 15 spaces to line up under the descriptions.
inline const QString printOutputHelp =
    QStringLiteral("  --pdf DATEI  als PDF-Datei\n"
                   "  --layout     die gedruckten Elemente Seite für Seite, eine Zeile je Element: Seite, Name, "
                   "Art,\n"
                   "               links, oben, Breite, Höhe (mm) und Text, getrennt durch Tabulatoren\n"
                   "  --model      das Elementmodell nach Anwendung des Formulars als JSON\n");

// Descriptions of reports listed in ReportTypes.cpp; other entries there spell their descriptions
// inline.
inline const QString siteListReport = QStringLiteral("Objektliste der gewählten Objekte");
inline const QString siteLabelsReport = QStringLiteral("Barcode-Etiketten der gewählten Objekte");
inline const QString siteActivitiesReport = QStringLiteral("Tätigkeiten eines Objekts");
inline const QString allSiteActivitiesReport = QStringLiteral("Tätigkeiten aller Objekte");
inline const QString siteCheckListReport = QStringLiteral("Tätigkeiten eines Objekts als Prüfliste (quer)");
inline const QString siteActivityLabelsReport = QStringLiteral("Barcode-Etiketten der Tätigkeiten eines Objekts");
inline const QString activityListReport = QStringLiteral("Tätigkeitsliste");
inline const QString activityLabelsReport = QStringLiteral("Barcode-Etiketten der gewählten Tätigkeiten");
inline const QString siteStatsReport = QStringLiteral("Objektstatistik mit Tätigkeiten (markierte Besuche)");
inline const QString staffStatsReport = QStringLiteral("Personalstatistik mit Tätigkeiten (markierte Sätze)");
inline const QString activityStatsReport = QStringLiteral("Tätigkeitenstatistik (markierte Sätze)");
// The two values the activity statistics take for their order argument: nr sorts by activity
// number, time by date and time.
inline const QString activityOrderArgument = QStringLiteral("nr (Tätigkeitsnummer) oder time (Datum/Uhrzeit)");

inline const QString checkListReport = QStringLiteral("Prüfliste eines Zeitraums");
inline const QString auditReport = QStringLiteral("Änderungsprotokoll: die Korrekturen eines Zeitraums");
// Dates are written day.month.four-digit year, the order TT.MM.JJJJ stands for.
inline const QString auditFromArgument = QStringLiteral("erster Tag der Änderungen (TT.MM.JJJJ)");
inline const QString auditToArgument = QStringLiteral("letzter Tag der Änderungen (TT.MM.JJJJ)");
inline const QString auditStaffArgument = QStringLiteral("nur Sätze dieser Personalnummer");
inline const QString auditSiteArgument = QStringLiteral("nur Sätze dieser Objekt-Nr.");
inline const QString auditUserArgument = QStringLiteral("nur Änderungen dieses Benutzers");

} // namespace tekvora::printforms::texts
