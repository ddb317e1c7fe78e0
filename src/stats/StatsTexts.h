/*
 * Holds the German texts of the statistics windows, reports and command-line commands, so every
 * caller shows the same wording. Fixed texts are inline QString constants. Texts with a variable
 * part are inline functions that insert the value by arg or by concatenation. The usage texts
 * describe the options and exit codes of the correct, print stats and stats commands. Nothing here
 * keeps state or needs an order of calls.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tekvora::stats::texts {

// Questions of the statistics windows, as the user sees them.
inline const QString deleteZeroEntries = QStringLiteral("Alle Einträge mit Dauer=0.0 Std löschen?");
inline const QString deleteLongVisits = QStringLiteral("Alle Einträge mit Dauer>10.0 Std löschen?");
inline const QString emptyTables = QStringLiteral("Alle Datentabellen leeren?");
// Adds to the emptyTables question a second sentence naming the first date that stays kept,
// formatted as two-digit day and month and four-digit year. The two parts are joined by a carriage
// return, not by the newline that emptyTablesFailed uses.
inline QString emptyTablesKeeping(const QDate &keptFrom)
{
    return emptyTables
           + QStringLiteral("\rDie Daten ab dem %1 bleiben erhalten: sie werden zwei volle Kalenderjahre "
                            "nach ihrem Monat aufbewahrt.")
                 .arg(keptFrom.toString(QStringLiteral("dd.MM.yyyy")));
}
// The count is inserted as it is, with no singular form, so 1 gives "1 Datensätze gelöscht.".
inline QString tablesEmptied(int records)
{
    return QStringLiteral("%1 Datensätze gelöscht.").arg(records);
}
// The detail goes on its own line after the fixed sentence. emptyStatisticsTables uses this both
// for a failed DELETE and as the error text function it hands to records::inCorrection.
inline QString emptyTablesFailed(const QString &detail)
{
    return QStringLiteral("Die Datentabellen konnten nicht geleert werden:\n") + detail;
}

// What a number or duration cell or filter value accepts.
inline const QString enterDate =
    QStringLiteral("Bitte ein Datum als TT.MM.JJJJ (mit Uhrzeit: TT.MM.JJJJ hh:mm) eingeben.");
// The comparison name shown for substring matching. containsOnlyForText is the refusal that names
// this same word in quotes, so the two must keep the same spelling.
inline const QString containsOperator = QStringLiteral("enthält");
inline const QString containsOnlyForText = QStringLiteral("\"enthält\" gibt es nur für Textspalten.");

// Hand corrections of visits and staff entries.
inline const QString durationOutOfRange = QStringLiteral("Die Dauer muss zwischen 0 und 100000 Stunden liegen.");
inline const QString visitGone = QStringLiteral("Der Objekteintrag ist nicht mehr vorhanden.");
inline const QString staffEntryGone = QStringLiteral("Der Mitarbeitereintrag ist nicht mehr vorhanden.");
// Names the same two tables that correctUsage offers for --table.
inline const QString correctableTables = QStringLiteral("Korrigieren lassen sich nur die Tabellen MdeObj und MdePJ.");
// Joins the allowed fields with ", " and ends with a period. For example, {"SC_ObjNr", "SC_Dauer"}
// gives "Korrigieren lassen sich nur die Felder SC_ObjNr, SC_Dauer.".
inline QString correctableFields(const QStringList &fields)
{
    return QStringLiteral("Korrigieren lassen sich nur die Felder ") + fields.join(QStringLiteral(", ")) + u'.';
}
// Lists the options the correct command cannot do without; "(Zahl)" tells the user that --id must
// be numeric.
inline const QString correctOptionsNeeded = QStringLiteral("--table, --id (Zahl), --field und --value sind anzugeben.");
// Each arg fills the next marker in turn. For example, ("MdeObj", 17, "SC_Dauer") gives "Geändert:
// MdeObj 17 SC_Dauer".
inline QString corrected(const QString &table, qint64 id, const QString &field)
{
    return QStringLiteral("Geändert: %1 %2 %3").arg(table).arg(id).arg(field);
}
// A prefix for any database error text, which is appended unchanged.
inline QString storeFailed(const QString &detail)
{
    return QStringLiteral("Datenbankfehler: ") + detail;
}

// The command line's period and view options.
inline const QString viewExpected = QStringLiteral("--view erwartet 1, 2, 3 oder 4.");
// Echoes the rejected input and the expected pattern. For example, "3.13" gives "Ungültiges Datum:
// 3.13 (erwartet TT.MM.JJJJ)".
inline QString invalidDate(const QString &value)
{
    return QStringLiteral("Ungültiges Datum: ") + value + QStringLiteral(" (erwartet TT.MM.JJJJ)");
}

// Printing the statistics.
inline const QString cannotClearMarks = QStringLiteral("Kann Markierungen nicht löschen!");
// printStatsUsage says the shown rows are marked in SC_Seq before printing. This text and
// cannotClearMarks report that the marks could not be set or cleared.
inline const QString cannotSetMarks = QStringLiteral("Kann Markierungen nicht eintragen!");
inline const QString sortCaption = QStringLiteral("Sortierung wählen");
// The items are separated by "|" and end with one, so splitting on '|' leaves an empty last part
// unless empty parts are skipped. Their order matches --sort nr and time.
inline const QString sortItems = QStringLiteral("Tätigkeitsnummer|Datum/Uhrzeit|");
// Takes the date already formatted as text, so the caller decides its format.
inline QString noEntriesOn(const QString &date)
{
    return QStringLiteral("Keine Einträge am ") + date + QStringLiteral(" gefunden!");
}
// Ends after "für" with no punctuation or trailing space.
inline QString dailyListPrompt(const QString &date)
{
    return QStringLiteral("Tagesbericht vom ") + date + QStringLiteral(" erstellen für");
}

// The titles the statistics reports are handed.
inline const QString sitesWithActivitiesTitle = QStringLiteral("Objektstatistik mit Tätigkeiten");
inline const QString sitesWithStaffTitle = QStringLiteral("Objektstatistik mit Personal");
inline const QString staffWithActivitiesTitle = QStringLiteral("Personalstatistik mit Tätigkeiten");
inline const QString staffTimesTitle = QStringLiteral("Personalzeiten");
inline const QString activitiesTitle = QStringLiteral("Tätigkeitenstatistik");
inline const QString siteHoursTotal = QStringLiteral("Stundensumme Objekte");
inline const QString accumulatedTitle = QStringLiteral("Objektstatistik kumuliert");

/// Above the empty statistics of a client without sites and staff.
inline const QString startHint =
    QStringLiteral("<b>Willkommen bei Tekvora.</b> Dieser Mandant hat noch keine Objekte und keine Mitarbeiter: "
                   "Legen Sie sie an, dann lesen Sie den Scanner aus und verbuchen seine Daten. Die erfassten Zeiten "
                   "erscheinen hier. Zum Ausprobieren zeigt <i>tekvora --demo</i> eine eingerichtete Musterfirma.");

// Column titles of the four statistics views
inline const QString columnDate = QStringLiteral("Datum");
inline const QString columnSiteNumber = QStringLiteral("ObjNr");
inline const QString columnSiteName = QStringLiteral("Objekt-Bezeichnung");
inline const QString columnStart = QStringLiteral("Beginn");
inline const QString columnEnd = QStringLiteral("Ende");
inline const QString columnDuration = QStringLiteral("Dauer");
inline const QString columnStaffDuration = QStringLiteral("Dauer MA");
inline const QString columnActivityDuration = QStringLiteral("Dauer Tät.");
inline const QString columnStaffNumberDot = QStringLiteral("PersNr.");
inline const QString staffTitle = QStringLiteral("Mitarbeiter");
inline const QString columnActivityNumberDots = QStringLiteral("T.-Nr.");
inline const QString columnStaffNumber = QStringLiteral("PersNr");
inline const QString columnName = QStringLiteral("Name");
inline const QString columnActivityNumber = QStringLiteral("T-Nr");
inline const QString columnActivity = QStringLiteral("Tätigkeit");
inline const QString columnSiteTotal = QStringLiteral("Objekt-Dauer");
inline const QString columnStaffTotal = QStringLiteral("MA-Dauer");
inline const QString columnActivityTotal = QStringLiteral("Tätig.-Dauer");
inline const QString columnSiteNumberDash = QStringLiteral("Obj-Nr");
inline const QString columnStaffNumberDots = QStringLiteral("P.-Nr.");
inline const QString columnStaffStart = QStringLiteral("Beginn MA");
inline const QString columnStaffEnd = QStringLiteral("Ende MA");
inline const QString columnActivityNumberAbbrev = QStringLiteral("Tät.-Nr.");
inline const QString columnActivityStart = QStringLiteral("Beginn Tätigkeit");
inline const QString columnActivityEnd = QStringLiteral("Ende Tätigkeit");
inline const QString columnActivityDurationLong = QStringLiteral("Dauer Tätigkeit");

// Captions of the statistics windows
inline const QString filterCaption = QStringLiteral("Filter");
// In Qt button texts the "&" marks the next letter as the keyboard shortcut. For example,
// "Bedingung &setzen" underlines the s and answers to Alt+S. Two buttons in one dialog should not
// share that letter.
inline const QString setCondition = QStringLiteral("Bedingung &setzen");
inline const QString removeCondition = QStringLiteral("Bedingung &entfernen");
inline const QString removeAllConditions = QStringLiteral("&Alle entfernen");
inline const QString applyFilter = QStringLiteral("&Übernehmen");
inline const QString cancelFilter = QStringLiteral("Abbre&chen");
inline const QString columnColumn = QStringLiteral("Spalte");
inline const QString comparisonColumn = QStringLiteral("Vergleich");
inline const QString valueColumn = QStringLiteral("Wert");
// The heading tells the user that a row is shown only when every listed condition holds.
inline const QString conditionsTitle = QStringLiteral("Bedingungen (alle müssen zutreffen)");
inline const QString searchLabel = QStringLiteral("Suche: ");
inline const QString applyButton = QStringLiteral("Anwenden");
inline const QString periodTitle = QStringLiteral("Anzeige einschränken auf den Zeitraum");
inline const QString personsTitle = QStringLiteral("Personen");
inline const QString activityTextLabel = QStringLiteral("Tätigkeitstext");
inline const QString siteLabel = QStringLiteral("Objekt");
inline const QString siteVisitsTab = QStringLiteral("Erfassung Objekte");
inline const QString staffTab = QStringLiteral("Erfassung Mitarbeiter");
inline const QString activitiesTab = QStringLiteral("Erfassung Tätigkeiten");
inline const QString siteTotalsTab = QStringLiteral("Objekt-Kumulation");
inline const QString editCaption = QStringLiteral("Mde-Freie Erfassungen bearbeiten");
inline const QString deleteZeroButton = QStringLiteral("Null-Einträge löschen");
inline const QString deleteLongButton = QStringLiteral("Dauer > 10.0 Std löschen");
inline const QString fromLabel = QStringLiteral("von");
inline const QString toLabel = QStringLiteral("bis");
inline const QString sitesTitle = QStringLiteral("Objekte");
inline const QString staffAndActivitiesTitle = QStringLiteral("Mitarbeiter und Tätigkeiten");
inline const QString enterPeriodDates = QStringLiteral("Bitte die Daten \"von\" und \"bis\" als TT.MM.JJJJ eingeben.");
inline const QString calendarCaption = QStringLiteral("Kalender");
inline const QString todayButton = QStringLiteral("&Heute");
inline const QString periodCaption = QStringLiteral("Zeitraum");

// The fields listed for each table and the accepted duration forms, 1,5 or 1:30, are only
// described here. Exit code 2 is kept apart from 1 so scripts can tell a wrong call from a refusal
// or a database error.
inline const QString correctUsage = QStringLiteral(
    "Aufruf: tekvora-cli correct --table MdeObj|MdePJ --id N --field FELD --value WERT --reason TEXT\n\n"
    "Ändert ein Feld eines Objekteintrags (MdeObj: SC_ObjNr, SC_ObjBez, SC_Dauer) oder Mitarbeitereintrags\n"
    "(MdePJ: SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigText, SC_DauerPers, SC_DauerJob) wie\n"
    "\"Statistik bearbeiten\": Endzeiten und Summen des Objekteintrags werden nachgeführt, jede Änderung\n"
    "steht mit dem Grund im Änderungsprotokoll, ein abgeschlossener Monat wird nicht geändert.\n"
    "Dauern in Stunden (1,5) oder Stunden und Minuten (1:30).\n"
    "Exit-Code 0: geändert; 1: abgelehnt oder Datenbankfehler; 2: falscher Aufruf.\n");

// Without --form, views 1 to 4 take the base forms 95000, 94000, 93000 and 92000 in that order.
// Form 94200 takes --date instead of --from and --to, and forms 94100 and 94200 need --person.
inline const QString printStatsUsage = QStringLiteral(
    "Aufruf: tekvora-cli print stats --view 1|2|3|4 --from TT.MM.JJJJ --to TT.MM.JJJJ [--form ID] [--hhmm]\n"
    "        [--person N] [--date TT.MM.JJJJ] [--sort nr|time] [--filter BEDINGUNG] (--pdf DATEI | --layout | "
    "--model)\n\n"
    "Druckt die Zeilen einer Statistik-Ansicht des Hauptfensters im Zeitraum wie \"Drucken\" im Hauptfenster:\n"
    "die gezeigten Zeilen werden markiert (SC_Seq), das Formular ID wählt den Bericht (ohne --form das\n"
    "Grundformular der Gruppe der Ansicht: 95000, 94000, 93000, 92000).\n"
    "  --view 1  Objekte: 95000 mit Tätigkeiten, 95100 mit Personal\n"
    "  --view 2  Mitarbeiter: 94000 mit Tätigkeiten, 94100 Zeiten des Mitarbeiters --person N,\n"
    "            94200 Tagesliste des Mitarbeiters --person N am Tag --date (statt --from/--to)\n"
    "  --view 3  Tätigkeiten, --sort nr (Tätigkeitsnummer, Vorgabe) oder time (Datum/Uhrzeit)\n"
    "  --view 4  Objekt-Kumulation\n"
    "  --hhmm    Dauern in Stunden und Minuten (\" 1:15 Std\") statt Dezimalstunden\n"
    "  --filter  eine SQL-Bedingung auf die Tabelle der Ansicht (z. B. \"SC_ObjNr=11\"); sie wird als\n"
    "            Filterbedingung gedruckt\n");

// Each field is followed by ";" and each line ends with CR LF. A record counts when it starts at
// or after 00:00 of the first day and before the day after the last day, so the whole last day is
// included.
inline const QString statsUsage =
    QStringLiteral("Aufruf: tekvora-cli stats --view 1|2|3|4 --from TT.MM.JJJJ --to TT.MM.JJJJ [--hhmm]\n\n"
                   "Gibt die Zeilen einer Statistik-Ansicht des Hauptfensters für den Zeitraum als CDF-Zeilen aus\n"
                   "(jedes Feld gefolgt von \";\", Zeilenende CR LF): zuerst die Spaltenüberschriften, dann die\n"
                   "Zeilen, zuletzt \"Summe\" mit den Summen der Fußzeile. Es zählen die Sätze, die am ersten Tag\n"
                   "ab 00:00 und vor dem Tag nach dem letzten Tag beginnen.\n"
                   "  --view 1  Erfassung Objekte      --view 2  Erfassung Mitarbeiter\n"
                   "  --view 3  Erfassung Tätigkeiten  --view 4  Objekt-Kumulation\n"
                   "  --hhmm    Dauern in Stunden und Minuten (\" 1:15 Std\") statt Dezimalstunden\n"
                   "Exit-Code 0: ausgegeben; 1: Datenbank- oder Abfragefehler; 2: falscher Aufruf.\n");

} // namespace tekvora::stats::texts
