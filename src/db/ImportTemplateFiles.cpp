/*
 * Builds six import files in memory: one definition (.imp) and one sample data file (.asc) each
 * for sites, staff and activities. Each file starts as a list of lines, which windowsText joins
 * with CR LF and turns into bytes. A definition is the shared header followed by one mapping line
 * per field. The header's comment lines start with ';', and its last three lines set DELIM, SEPAR
 * and SFILE. The data files follow those settings: every value is in double quotes and separated
 * by ';', and the first row holds the column names that the mappings' sources name.
 */
#include "db/ImportTemplateFiles.h"

#include <QStringList>

namespace tekvora::db {

namespace {

/// Windows-1252 with CR LF; the texts here use no character outside Latin-1, where both agree.
QByteArray windowsText(const QStringList &lines)
{
    // Every line ends in CR LF, the last one included, so the lines "a" and "b" give "a\r\nb\r\n";
    // an empty list gives CR LF alone.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

/// A mapping line with the number right-aligned in four places, as the definition editor keeps them.
QString mapping(int number, const QString &field, const QString &source, const QString &note)
{
    // Example: mapping(9, "O_Aktiv", "&1", "fester Wert: aktiv") gives "   9:O_Aktiv=&1>fester
    // Wert: aktiv". rightJustified pads to four places and leaves longer numbers whole.
    return QString::number(number).rightJustified(4) + u':' + field + u'=' + source + u'>' + note;
}

// The note text of a mapping that reads a data column is the column number, padded like the
// mapping number, so mapping(1, ..., column(1)) ends in ">   1".
QString column(int number)
{
    return QString::number(number).rightJustified(4);
}

// kind and table fill the first line, and dataFile fills the SFILE explanation. The three setting
// lines at the end set a double quote as the text delimiter, ';' as the separator and an empty
// SFILE, which the text above them describes as the data file in the import directory.
QStringList header(const QString &kind, const QString &table, const QString &dataFile)
{
    return {
        QStringLiteral("; Importdefinition für %1 (Tabelle %2)").arg(kind, table),
        QStringLiteral(";"),
        QStringLiteral("; Einstellungen"),
        QStringLiteral(";   DELIM  Textbegrenzer, leer für Dateien ohne Begrenzer"),
        QStringLiteral(";   SEPAR  Feldtrenner, auch als # mit Zeichencode (#9 ist der Tabulator)"),
        QStringLiteral(";   SFILE  Datendatei mit Pfad, leer für %1 im Import-Verzeichnis").arg(dataFile),
        QStringLiteral(";"),
        QStringLiteral("; Zuordnungen, eine je Zeile, in der Form   Nr, Doppelpunkt, FELD=QUELLE>Bemerkung"),
        QStringLiteral(";   FELD    ein Feld der Tabelle"),
        QStringLiteral(";   QUELLE  der Spaltenname aus der Kopfzeile der Datendatei (Groß- und"),
        QStringLiteral(";           Kleinschreibung zählen) oder & mit einem festen Wert für jeden Satz"),
        QStringLiteral(";   hinter > steht hier die Nummer der Spalte, nur zur Orientierung"),
        QStringLiteral(";"),
        QStringLiteral("DELIM=\""),
        QStringLiteral("SEPAR=;"),
        QStringLiteral("SFILE="),
    };
}

QStringList siteDefinition()
{
    // The first eight mappings read the columns of Objekte.asc in order. The ninth gives O_Aktiv
    // the fixed value "&1", so its note names no column.
    return header(QStringLiteral("Objekte"), QStringLiteral("Objekte.DB"), QStringLiteral("Objekte.asc"))
           + QStringList{
               mapping(1, QStringLiteral("O_Nr"), QStringLiteral("Objektnummer"), column(1)),
               mapping(2, QStringLiteral("O_Match"), QStringLiteral("Suchbegriff"), column(2)),
               mapping(3, QStringLiteral("O_Name1"), QStringLiteral("Name1"), column(3)),
               mapping(4, QStringLiteral("O_Name2"), QStringLiteral("Name2"), column(4)),
               mapping(5, QStringLiteral("O_Strasse"), QStringLiteral("Strasse"), column(5)),
               mapping(6, QStringLiteral("O_Plz"), QStringLiteral("PLZ"), column(6)),
               mapping(7, QStringLiteral("O_Ort"), QStringLiteral("Ort"), column(7)),
               mapping(8, QStringLiteral("O_Telefon"), QStringLiteral("Telefon"), column(8)),
               mapping(9, QStringLiteral("O_Aktiv"), QStringLiteral("&1"), QStringLiteral("fester Wert: aktiv")),
           };
}

// The examples' numbers lie beyond those of the demo client, whose import directory holds these files too:
// trying an import there must not overwrite its records.
QStringList siteData()
{
    // The names in the first row match the sources of siteDefinition exactly, case included. An
    // empty value is written as two quotes, as in Name2 of record 9002.
    return {
        QStringLiteral("\"Objektnummer\";\"Suchbegriff\";\"Name1\";\"Name2\";\"Strasse\";\"PLZ\";\"Ort\";\"Telefon\""),
        QStringLiteral("\"9001\";\"RATHAUS\";\"Rathaus Musterstadt\";\"Verwaltung\";\"Marktplatz 1\";\"12345\";"
                       "\"Musterstadt\";\"01234 5678-0\""),
        QStringLiteral("\"9002\";\"SCHULE NORD\";\"Grundschule Nord\";\"\";\"Schulweg 7\";\"12345\";\"Musterstadt\";"
                       "\"01234 5678-20\""),
        QStringLiteral("\"9003\";\"BAD\";\"Hallenbad am Park\";\"Eingang Süd\";\"Parkstraße 12\";\"12347\";"
                       "\"Musterstadt\";\"\""),
    };
}

QStringList staffDefinition()
{
    // Built like siteDefinition but with nine columns; P_Geburtsdatum takes the ninth, which
    // staffData writes as dd.mm.yyyy.
    return header(QStringLiteral("Mitarbeiter"), QStringLiteral("Personal.DB"), QStringLiteral("Personal.asc"))
           + QStringList{
               mapping(1, QStringLiteral("P_Nr"), QStringLiteral("Personalnummer"), column(1)),
               mapping(2, QStringLiteral("P_Match"), QStringLiteral("Suchbegriff"), column(2)),
               mapping(3, QStringLiteral("P_Name1"), QStringLiteral("Name"), column(3)),
               mapping(4, QStringLiteral("P_Vorname"), QStringLiteral("Vorname"), column(4)),
               mapping(5, QStringLiteral("P_Strasse"), QStringLiteral("Strasse"), column(5)),
               mapping(6, QStringLiteral("P_Plz"), QStringLiteral("PLZ"), column(6)),
               mapping(7, QStringLiteral("P_Ort"), QStringLiteral("Ort"), column(7)),
               mapping(8, QStringLiteral("P_Telefon"), QStringLiteral("Telefon"), column(8)),
               mapping(9, QStringLiteral("P_Geburtsdatum"), QStringLiteral("Geburtsdatum"), column(9)),
               mapping(10, QStringLiteral("P_Aktiv"), QStringLiteral("&1"), QStringLiteral("fester Wert: aktiv")),
           };
}

QStringList staffData()
{
    return {
        QStringLiteral("\"Personalnummer\";\"Suchbegriff\";\"Name\";\"Vorname\";\"Strasse\";\"PLZ\";\"Ort\";"
                       "\"Telefon\";\"Geburtsdatum\""),
        QStringLiteral("\"901\";\"MÜLLER\";\"Müller\";\"Anna\";\"Gartenstraße 3\";\"12345\";\"Musterstadt\";"
                       "\"01234 11111\";\"12.03.1975\""),
        QStringLiteral("\"902\";\"SCHMIDT\";\"Schmidt\";\"Jörg\";\"Am Anger 9\";\"12346\";\"Musterstadt\";\"\";"
                       "\"02.11.1968\""),
    };
}

QStringList activityDefinition()
{
    // Three columns of Taetig.asc: T_Match is filled from the column Bezeichnung, and
    // T_Druckabschnitt takes the fixed value "&1".
    return header(QStringLiteral("Tätigkeiten"), QStringLiteral("Taetig.DB"), QStringLiteral("Taetig.asc"))
           + QStringList{
               mapping(1, QStringLiteral("T_Nr"), QStringLiteral("Nummer"), column(1)),
               mapping(2, QStringLiteral("T_Match"), QStringLiteral("Bezeichnung"), column(2)),
               mapping(3, QStringLiteral("T_Gruppe"), QStringLiteral("Gruppe"), column(3)),
               mapping(4, QStringLiteral("T_Druckabschnitt"), QStringLiteral("&1"),
                       QStringLiteral("fester Wert: in der Liste drucken")),
           };
}

QStringList activityData()
{
    // The header row names Nummer, Bezeichnung and Gruppe, the sources that activityDefinition
    // maps, followed by three records numbered 910 to 930.
    return {
        QStringLiteral("\"Nummer\";\"Bezeichnung\";\"Gruppe\""),
        QStringLiteral("\"910\";\"Unterhaltsreinigung\";\"Reinigung\""),
        QStringLiteral("\"920\";\"Glasreinigung\";\"Reinigung\""),
        QStringLiteral("\"930\";\"Winterdienst\";\"Außenanlagen\""),
    };
}

} // namespace

// Pairs of file name and content, with the three definitions before the three data files; each
// definition's header names the .asc file listed with it.
QList<ImportTemplateFile> importTemplateFiles()
{
    return {
        {QStringLiteral("Objekt.imp"), windowsText(siteDefinition())},
        {QStringLiteral("Personal.imp"), windowsText(staffDefinition())},
        {QStringLiteral("Taetig.imp"), windowsText(activityDefinition())},
        {QStringLiteral("Objekte.asc"), windowsText(siteData())},
        {QStringLiteral("Personal.asc"), windowsText(staffData())},
        {QStringLiteral("Taetig.asc"), windowsText(activityData())},
    };
}

} // namespace tekvora::db
