/*
 * German user-facing texts for corrections, month closes, the change journal with its report and
 * command-line help, and restores. They are kept as plain constants plus small functions that fill
 * in a month, day, number or name. Every text that names a month goes through monthText, so all of
 * them show a month in the same MM.yyyy form.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tekvora::records::texts {

inline const QString reasonQuestion = QStringLiteral("Grund der Änderung");
inline const QString reasonRequiredSetting = QStringLiteral("Grund für Korrekturen verlangen");
// This text repeats the caption of reasonRequiredSetting word for word instead of referring to it.
// If that caption changes, this text must be changed to match.
inline const QString reasonMissing =
    QStringLiteral("Bitte einen Grund der Änderung angeben: \"Grund für Korrekturen verlangen\" ist eingeschaltet.");

// Formats the month as MM.yyyy, so 1 March 2026 gives "03.2026", the form the month command reads
// back as MM.JJJJ. An invalid date gives an empty string.
inline QString monthText(const QDate &month)
{
    return month.toString(QStringLiteral("MM.yyyy"));
}

inline QString monthClosed(const QDate &month)
{
    return QStringLiteral("Der Monat %1 ist abgeschlossen: seine Daten lassen sich nicht mehr ändern.")
        .arg(monthText(month));
}

inline QString monthExpected(const QString &text)
{
    return QStringLiteral("Ungültiger Monat: %1 (erwartet MM.JJJJ)").arg(text);
}
inline QString alreadyClosed(const QDate &month)
{
    return QStringLiteral("Der Monat %1 ist bereits abgeschlossen.").arg(monthText(month));
}
inline QString notClosed(const QDate &month)
{
    return QStringLiteral("Der Monat %1 ist nicht abgeschlossen.").arg(monthText(month));
}
inline const QString reopenNeedsReason = QStringLiteral("Zum Wiederöffnen eines Monats bitte einen Grund angeben.");
inline QString monthNowClosed(const QDate &month)
{
    return QStringLiteral("Der Monat %1 ist abgeschlossen.").arg(monthText(month));
}
inline QString monthReopened(const QDate &month)
{
    return QStringLiteral("Der Monat %1 ist wieder offen.").arg(monthText(month));
}
// The day is written in full as dd.MM.yyyy, and the month through monthText. So a scan day of
// 14.03.2026 in month 03.2026 reads "vom 14.03.2026 … Monat 03.2026".
inline QString scansInClosedMonth(const QDate &day, const QDate &month)
{
    return QStringLiteral("Die Scans vom %1 gehören zum abgeschlossenen Monat %2.")
        .arg(day.toString(QStringLiteral("dd.MM.yyyy")), monthText(month));
}
inline const QString stateOpen = QStringLiteral("offen");
inline const QString stateChecked = QStringLiteral("geprüft");
inline const QString stateClosed = QStringLiteral("abgeschlossen");
inline const QString stateExported = QStringLiteral("exportiert");
inline const QString correctionRun = QStringLiteral("Korrekturlauf");
inline const QString monthCloseCaption = QStringLiteral("Monatsabschluss");
// The five headings follow the order in which the month dialog fills its five grid columns and the
// month list command writes its fields: month, state, user, time, correction run.
inline const QStringList monthCloseHeadings{QStringLiteral("Monat"), QStringLiteral("Zustand"),
                                            QStringLiteral("Benutzer"), QStringLiteral("Zeitpunkt"),
                                            QStringLiteral("Korrekturlauf")};
inline const QString closeMonthButton = QStringLiteral("Abschließen");
inline const QString reopenMonthButton = QStringLiteral("Wieder öffnen");

inline const QString auditPeriodNeeded = QStringLiteral("--from und --to sind als TT.MM.JJJJ anzugeben.");
inline const QString auditFormats = QStringLiteral("--format erwartet cdf oder xlsx.");
inline QString numberExpected(const QString &caption, const QString &value)
{
    return QStringLiteral("%1 ist keine Zahl: %2").arg(caption, value);
}
inline const QString auditDaysNeeded = QStringLiteral("Bitte beide Tage des Zeitraums als TT.MM.JJJJ angeben.");
inline QString auditStaff(int number)
{
    return QStringLiteral("Mitarbeiter %1").arg(number);
}
inline QString auditSite(int number)
{
    return QStringLiteral("Objekt %1").arg(number);
}
inline QString auditUser(const QString &user)
{
    return QStringLiteral("Benutzer ") + user;
}
inline const QString auditTitle = QStringLiteral("Änderungsprotokoll");
inline QString auditMonth(const QDate &month)
{
    return QStringLiteral("Monat ") + monthText(month);
}
inline const QString auditRestore = QStringLiteral("alle Daten");
// Only a count of exactly 1 takes the singular. Every other count, zero included, takes the
// plural, so 0 gives "0 Änderungen".
inline QString auditLines(int count)
{
    return count == 1 ? QStringLiteral("1 Änderung") : QStringLiteral("%1 Änderungen").arg(count);
}
inline const QString auditPeriodFrom = QStringLiteral("Änderungen von");
inline const QString auditPeriodTo = QStringLiteral("bis");
inline const QString auditStaffCaption = QStringLiteral("Mitarbeiter-Nr.");
inline const QString auditSiteCaption = QStringLiteral("Objekt-Nr.");
inline const QString auditUserCaption = QStringLiteral("Benutzer");
inline const QString auditPrint = QStringLiteral("Drucken");
inline const QString auditPreview = QStringLiteral("Vorschau");
inline const QString auditEverything = QStringLiteral("alle Änderungen");
inline QString auditWritten(qint64 rows)
{
    return QStringLiteral("%1 Zeilen geschrieben").arg(rows);
}

inline const QString restoreField = QStringLiteral("Wiederherstellung");
// The archive date is inserted exactly as the caller passes it; nothing here reformats it.
inline QString restoreReason(const QString &archiveDate)
{
    return QStringLiteral("Sicherung vom %1 wiederhergestellt").arg(archiveDate);
}

// A carriage return separates the headline from the reason. The audit command turns every \r in an
// error text into \n before printing it.
inline QString journalFailed(const QString &reason)
{
    return QStringLiteral("Das Änderungsprotokoll konnte nicht geschrieben werden.\r") + reason;
}

// The option names listed here must stay in step with those runAudit accepts: the --from, --to,
// --staff, --site and --user filter options plus --format and --out. Exit codes 0, 1 and 2 are the
// values runAudit returns for success, store or export failure, and wrong usage.
inline const QString auditUsage = QStringLiteral(
    "Aufruf: tekvora-cli audit --from TT.MM.JJJJ --to TT.MM.JJJJ [--staff N] [--site N] [--user NAME]\n"
    "                          [--format cdf|xlsx --out DATEI]\n\n"
    "Das Änderungsprotokoll: jede Korrektur der Tage als Zeile mit Zeitpunkt, Benutzer, Rechner, Fenster\n"
    "oder Befehl, Tabelle, Satz (mit Beginn, Objekt und Mitarbeiter), Feld, altem und neuem Wert und Grund;\n"
    "Monatsabschlüsse und Wiederherstellungen stehen mit darin, auch bei --staff und --site. Ohne --out als\n"
    "CDF-Zeilen auf der Standardausgabe. Gedruckt: tekvora-cli print audit mit denselben Angaben.\n"
    "Exit-Code 0: ausgegeben; 1: Datenbankfehler; 2: falscher Aufruf.\n");
inline const QString auditSummary = QStringLiteral("Änderungsprotokoll eines Zeitraums ausgeben");

// The month command does not check --reason itself. When reopen is called without a reason, any
// refusal comes back from reopenMonth and ends with exit code 1, not 2.
inline const QString monthUsage = QStringLiteral(
    "Aufruf: tekvora-cli month list\n"
    "        tekvora-cli month close MM.JJJJ [--reason TEXT]\n"
    "        tekvora-cli month reopen MM.JJJJ --reason TEXT\n\n"
    "list zeigt jeden Monat mit Daten als CDF-Zeile: Monat; Zustand; Benutzer; Zeitpunkt; Korrekturlauf.\n"
    "close schließt den Monat ab, wenn seine Prüfliste keinen kritischen Prüfpunkt hat: seine Daten lassen sich\n"
    "dann weder bearbeiten noch verbuchen oder leeren.\n"
    "reopen öffnet ihn mit Grund wieder. Beides steht im Änderungsprotokoll.\n"
    "Exit-Code 0: erledigt; 1: abgelehnt oder Datenbankfehler; 2: falscher Aufruf.\n");
inline const QString monthSummary = QStringLiteral("Monate abschließen und wieder öffnen");

} // namespace tekvora::records::texts
