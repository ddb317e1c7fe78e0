#pragma once

#include <QString>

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

inline QString textBlockNotRead(const QString &path)
{
    return QStringLiteral("Der Textbaustein %1 kann nicht gelesen werden.").arg(path);
}

inline QString overwriteTextBlock(const QString &path)
{
    return QStringLiteral("Die Datei %1 besteht bereits.\nMöchten Sie sie überschreiben?").arg(path);
}

} // namespace tekvora::printforms::texts
