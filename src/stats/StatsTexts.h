#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tekvora::stats::texts {

// Questions of the statistics windows, as the user sees them.
inline const QString deleteZeroEntries = QStringLiteral("Alle Einträge mit Dauer=0.0 Std löschen?");
inline const QString deleteLongVisits = QStringLiteral("Alle Einträge mit Dauer>10.0 Std löschen?");
inline const QString emptyTables = QStringLiteral("Alle Datentabellen leeren?");
inline QString emptyTablesKeeping(const QDate &keptFrom)
{
    return emptyTables
           + QStringLiteral("\rDie Daten ab dem %1 bleiben erhalten: sie werden zwei volle Kalenderjahre "
                            "nach ihrem Monat aufbewahrt.")
                 .arg(keptFrom.toString(QStringLiteral("dd.MM.yyyy")));
}
inline QString tablesEmptied(int records)
{
    return QStringLiteral("%1 Datensätze gelöscht.").arg(records);
}
inline QString emptyTablesFailed(const QString &detail)
{
    return QStringLiteral("Die Datentabellen konnten nicht geleert werden:\n") + detail;
}

// What a number or duration cell or filter value accepts.
inline const QString enterDate =
    QStringLiteral("Bitte ein Datum als TT.MM.JJJJ (mit Uhrzeit: TT.MM.JJJJ hh:mm) eingeben.");
inline const QString containsOperator = QStringLiteral("enthält");
inline const QString containsOnlyForText = QStringLiteral("\"enthält\" gibt es nur für Textspalten.");

// Hand corrections of visits and staff entries.
inline const QString durationOutOfRange = QStringLiteral("Die Dauer muss zwischen 0 und 100000 Stunden liegen.");
inline const QString visitGone = QStringLiteral("Der Objekteintrag ist nicht mehr vorhanden.");
inline const QString staffEntryGone = QStringLiteral("Der Mitarbeitereintrag ist nicht mehr vorhanden.");
inline const QString correctableTables = QStringLiteral("Korrigieren lassen sich nur die Tabellen MdeObj und MdePJ.");
inline QString correctableFields(const QStringList &fields)
{
    return QStringLiteral("Korrigieren lassen sich nur die Felder ") + fields.join(QStringLiteral(", ")) + u'.';
}
inline const QString correctOptionsNeeded = QStringLiteral("--table, --id (Zahl), --field und --value sind anzugeben.");
inline QString corrected(const QString &table, qint64 id, const QString &field)
{
    return QStringLiteral("Geändert: %1 %2 %3").arg(table).arg(id).arg(field);
}
inline QString storeFailed(const QString &detail)
{
    return QStringLiteral("Datenbankfehler: ") + detail;
}

// The command line's period and view options.
inline const QString viewExpected = QStringLiteral("--view erwartet 1, 2, 3 oder 4.");
inline QString invalidDate(const QString &value)
{
    return QStringLiteral("Ungültiges Datum: ") + value + QStringLiteral(" (erwartet TT.MM.JJJJ)");
}

// Printing the statistics.
inline const QString cannotClearMarks = QStringLiteral("Kann Markierungen nicht löschen!");
inline const QString cannotSetMarks = QStringLiteral("Kann Markierungen nicht eintragen!");
inline const QString sortCaption = QStringLiteral("Sortierung wählen");
inline const QString sortItems = QStringLiteral("Tätigkeitsnummer|Datum/Uhrzeit|");
inline QString noEntriesOn(const QString &date)
{
    return QStringLiteral("Keine Einträge am ") + date + QStringLiteral(" gefunden!");
}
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

} // namespace tekvora::stats::texts
