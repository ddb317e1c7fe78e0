#pragma once

#include <QString>
#include <QStringList>

// The print forms' messages, spelled once.
namespace tekvora::printforms::texts {

inline QString layoutNotLoaded(const QString &path)
{
    return QStringLiteral("Formularlayout konnte nicht aus\r") + path + QStringLiteral("\rgeladen werden!\r")
           + QStringLiteral("Voreinstellungen werden verwendet");
}

inline QString reportNotAssigned(int formType)
{
    return QStringLiteral("Basis-Report nicht zugewiesen GetControlList(") + QString::number(formType) + u')';
}

inline QString fileNotCreated(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht erzeugt werden!").arg(path);
}

inline const QString sumTooLarge = QStringLiteral("Die berechnete Summe ist zu groß und wird nicht übernommen.");

// The text editor.
inline const QString textEditorCaption = QStringLiteral("Texteditor");
inline const QString endEditing = QStringLiteral("Bearbeitung beenden");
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
inline const QString textBlockOpenFilter = QStringLiteral("Rich-Text-Dateien (*.rtf);;Textdateien (*.txt)");
inline const QString textBlockSaveFilter = QStringLiteral("Rich-Text-Datei (*.rtf)");

inline const QString textBlockFileNoun = QStringLiteral("Textbausteindatei");
inline const QString definitionFileNoun = QStringLiteral("Formulardatei");

inline QString overwriteTextBlock(const QString &path)
{
    return QStringLiteral("Die Datei %1 besteht bereits.\nMöchten Sie sie überschreiben?").arg(path);
}

// The designer.

inline const QString designerCaption = QStringLiteral("Druckformulare anpassen");
inline const QString newDefinition = QStringLiteral("Neue Formulardefinition wird erzeugt!");
/// The paper bins of the options dialog; a bin's number is its position here.
inline QStringList paperBins()
{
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
inline const QString invoiceHeadQuestion =
    QStringLiteral("Aktuelles Formular an das erste Rechnungsformular (ORM10001.QFD) anpassen?");
inline const QString invoiceHeadDone = QStringLiteral("Aktuelles Formular wurde an Rechnungslayout 1 angepasst");
inline const QString invoiceHeadFailed = QStringLiteral(
    "Die Formularanpassung ist fehlgeschlagen.\rPrüfen Sie, ob Rechnungsformular 1 (QRM10001.QFD) existiert!");
inline const QString importQuestion =
    QStringLiteral("Vorhandene Formular-Layouts werden beim Import möglicherweise ersetzt!\r"
                   "Möchten Sie den Import trotzdem durchführen?");
inline const QString replaceTitlesQuestion = QStringLiteral("Sollen vorhandene Formularnamen ersetzt werden?");
inline const QString titleTooLong = QStringLiteral("Der Formularname darf höchstens 60 Zeichen lang sein!");

inline QString importedCount(int count)
{
    return QStringLiteral("Es wurden %1 Layouts importiert!").arg(count);
}

inline QString backupDescription(const QString &today)
{
    return QStringLiteral("Sicherung der Hilfsdaten am ") + today;
}

inline QString noFreeFormId(int formType)
{
    return QStringLiteral("Für das Formular %1 sind alle 99 Formularnummern vergeben!").arg(formType);
}

inline QString importDirMissing(const QString &dir)
{
    return QStringLiteral("Das Verzeichnis %1 existiert nicht!").arg(dir);
}

inline QString builtInFormKept(int formId)
{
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
    return QStringLiteral("Die Formularliste kann nicht geändert werden:\r") + storeMessage;
}

} // namespace tekvora::printforms::texts
