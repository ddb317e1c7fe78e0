/*
 * Holds the German texts the exception list, its windows, the rule settings and the command line
 * show or report. Constants name severities, rules, limits, captions and columns. Functions build
 * one finding's text from already formatted strings (names, dates, clock times, hours) and plain
 * numbers, filling placeholders with QString::arg. Texts with a count pick the singular for
 * exactly 1 and the plural otherwise.
 */
#pragma once

#include <QString>

namespace tekvora::checks::texts {

// Severities as the list, the report and the command line name them.
inline const QString critical = QStringLiteral("kritisch");
inline const QString warning = QStringLiteral("Warnung");
inline const QString note = QStringLiteral("Hinweis");
// checkRequestOf returns this when either date is empty.
inline const QString periodExpected = QStringLiteral("--from und --to sind anzugeben.");
// checkRequestOf returns this when the severity list cannot be read.
inline const QString severityExpected = QStringLiteral("--severity erwartet kritisch, warnung oder hinweis.");

// The rules as the list and the rule settings name them.
inline const QString ruleMissingEnd = QStringLiteral("Ende fehlt oder negative Dauer");
// One caption per rule, shown as the rule's name in the list and the settings window.
inline const QString ruleTwoSites = QStringLiteral("Gleichzeitig an zwei Objekten");
inline const QString ruleUnknownNumber = QStringLiteral("Nummer nicht in den Stammdaten");
inline const QString ruleFutureDate = QStringLiteral("Datum in der Zukunft");
inline const QString ruleLongDay = QStringLiteral("Arbeitstag zu lang (§ 3 ArbZG)");
inline const QString ruleShortRest = QStringLiteral("Ruhezeit zu kurz (§ 5 ArbZG)");
inline const QString ruleShortPause = QStringLiteral("Pause zu kurz (§ 4 ArbZG)");
inline const QString ruleLongVisit = QStringLiteral("Besuch zu lang");
inline const QString ruleMonthlyHours = QStringLiteral("Monatsstunden überschritten");
inline const QString ruleScannerClock = QStringLiteral("Scanner-Uhr falsch gestellt");
inline const QString ruleHolidayWork = QStringLiteral("Arbeit an Sonn- und Feiertagen");
inline const QString ruleMissedVisit = QStringLiteral("Geplanter Besuch fehlt");

// The limits of the rules.
inline const QString limitDayHours = QStringLiteral("Höchste Arbeitszeit am Tag (Std)");
// restMinutes reads this rule's first limit, so the same hours also split one working day from the
// next.
inline const QString limitRestHours = QStringLiteral("Mindestruhezeit zwischen zwei Arbeitstagen (Std)");
// Four limits of the pause rule, in two steps: a working time in hours and the pause in minutes
// that it requires.
inline const QString limitFirstPauseWork = QStringLiteral("Arbeitszeit, ab der die erste Pause gilt (Std)");
inline const QString limitFirstPause = QStringLiteral("Erste Pause (Minuten)");
inline const QString limitSecondPauseWork = QStringLiteral("Arbeitszeit, ab der die zweite Pause gilt (Std)");
inline const QString limitSecondPause = QStringLiteral("Zweite Pause (Minuten)");
inline const QString limitVisitHours = QStringLiteral("Höchstdauer eines Besuchs (Std)");
inline const QString limitMinijobHours = QStringLiteral("Monatsgrenze für Minijobs (Std)");
// Compared in whole seconds by checkScannerClocks after converting these minutes.
inline const QString limitClockMinutes = QStringLiteral("Höchste Abweichung der Scanner-Uhr (Minuten)");

// A name made from the number alone, such as "Mitarbeiter 12".
inline QString staffFallbackName(int persNr)
{
    return QStringLiteral("Mitarbeiter %1").arg(persNr);
}

// What each rule found, what is wrong and what to do.
inline QString missingEnd(const QString &name, const QString &date, const QString &time, int objNr)
{
    // The three strings fill %1 to %3 at once and the number then fills %4; an empty time, given
    // when the start is unknown, leaves the sentence without a clock time.
    return QStringLiteral("Abmeldung fehlt: %1 hat sich am %2 um %3 bei Objekt %4 angemeldet, aber nicht "
                          "abgemeldet. Bitte Ende in der Statistik nachtragen.")
        .arg(name, date, time)
        .arg(objNr);
}
inline QString negativeDuration(const QString &name, const QString &date, const QString &start, const QString &end,
                                int objNr)
{
    // The multi-argument arg fills the lowest placeholders %1 to %4 with name, date, start and
    // end, so start lands on %3 and end on %4 though end is written first; the site number then
    // fills %5.
    return QStringLiteral("Negative Dauer: Bei %1 liegt am %2 bei Objekt %5 das Ende (%4) vor dem Beginn (%3). "
                          "Bitte Beginn und Ende in der Statistik berichtigen.")
        .arg(name, date, start, end)
        .arg(objNr);
}
inline QString twoSites(const QString &name, const QString &date, const QString &first, int firstObjNr,
                        const QString &second, int secondObjNr)
{
    // The four strings fill %1 to %4 (name, date, both periods) and the two site numbers then fill
    // %5 and %6.
    return QStringLiteral("Gleichzeitig an zwei Objekten: %1 war am %2 %3 bei Objekt %5 und %4 bei Objekt %6 "
                          "angemeldet. Bitte die Zeiten in der Statistik berichtigen.")
        .arg(name, date, first, second)
        .arg(firstObjNr)
        .arg(secondObjNr);
}
/// "von 06:10 bis 08:00"
inline QString fromTo(const QString &start, const QString &end)
{
    // checkTwoSites builds both periods of a collision with this.
    return QStringLiteral("von %1 bis %2").arg(start, end);
}
inline QString unknownSite(int objNr, const QString &date)
{
    // The number fills %1 first, then the date fills %2.
    return QStringLiteral("Unbekanntes Objekt: Objekt %1 (am %2 erfasst) steht nicht in den Stammdaten. Bitte das "
                          "Objekt anlegen oder die Nummer in der Statistik berichtigen.")
        .arg(objNr)
        .arg(date);
}
inline QString unknownStaff(int persNr, const QString &date, int objNr)
{
    // Filled in placeholder order: staff number, date, site number.
    return QStringLiteral("Unbekannter Mitarbeiter: Mitarbeiter %1 (am %2 bei Objekt %3 erfasst) steht nicht in den "
                          "Stammdaten. Bitte den Mitarbeiter anlegen oder die Nummer in der Statistik berichtigen.")
        .arg(persNr)
        .arg(date)
        .arg(objNr);
}
inline QString unknownActivity(int taetigNr, const QString &date, int objNr)
{
    return QStringLiteral("Unbekannte Tätigkeit: Tätigkeit %1 (am %2 bei Objekt %3 erfasst) steht nicht in den "
                          "Stammdaten. Bitte die Tätigkeit anlegen oder die Nummer in der Statistik berichtigen.")
        .arg(taetigNr)
        .arg(date)
        .arg(objNr);
}
inline QString futureVisit(int objNr, const QString &date)
{
    return QStringLiteral("Datum in der Zukunft: Ein Besuch von Objekt %1 ist auf den %2 gebucht. Bitte das Datum "
                          "in der Statistik berichtigen.")
        .arg(objNr)
        .arg(date);
}
inline QString longDay(const QString &name, const QString &date, const QString &worked, const QString &limit)
{
    // worked and limit arrive as formatted hours text, not numbers.
    return QStringLiteral("Arbeitstag zu lang: %1 hat am %2 %3 gearbeitet, erlaubt sind höchstens %4 (§ 3 ArbZG). "
                          "Bitte die Zeiten prüfen oder die Arbeit anders verteilen.")
        .arg(name, date, worked, limit);
}
inline QString shortRest(const QString &name, const QString &endDate, const QString &endTime, const QString &startDate,
                         const QString &startTime, const QString &rest, const QString &limit)
{
    // All seven strings go in one arg call, so they fill %1 to %7 in order; the name is first
    // though the sentence names it after the times.
    return QStringLiteral("Ruhezeit zu kurz: Zwischen dem Arbeitsende am %2 um %3 und dem Arbeitsbeginn am %4 um %5 "
                          "hatte %1 nur %6 Ruhe, vorgeschrieben sind %7 (§ 5 ArbZG). Bitte die Einsatzplanung "
                          "prüfen.")
        .arg(name, endDate, endTime, startDate, startTime, rest, limit);
}
inline QString shortPause(const QString &name, const QString &date, const QString &worked, int pauseMinutes,
                          int neededMinutes)
{
    // Strings fill %1 to %3, then the two minute counts fill %4 and %5.
    return QStringLiteral("Pause zu kurz: %1 hat am %2 %3 gearbeitet und dabei %4 Minuten Pause gemacht, "
                          "vorgeschrieben sind %5 Minuten (§ 4 ArbZG). Bitte die Pausen prüfen oder nachtragen.")
        .arg(name, date, worked)
        .arg(pauseMinutes)
        .arg(neededMinutes);
}
inline QString longVisit(int objNr, const QString &date, const QString &time, const QString &hours,
                         const QString &limit)
{
    // The site number fills %1 first, then date, time, hours and limit fill %2 to %5;
    // checkLongVisits passes an empty time when the start is unknown.
    return QStringLiteral("Besuch zu lang: Objekt %1 wurde am %2 ab %3 für %4 erfasst, mehr als %5. Bitte prüfen, ob "
                          "die Abmeldung vergessen wurde, und das Ende in der Statistik berichtigen.")
        .arg(objNr)
        .arg(date, time, hours, limit);
}
inline QString monthlyHours(const QString &name, const QString &month, const QString &date, const QString &worked,
                            const QString &limit, const QString &reason)
{
    // All six strings fill %1 to %6; reason is a short explanation of where the limit comes from.
    return QStringLiteral("Monatsstunden überschritten: %1 hat im %2 bis zum %3 schon %4 gearbeitet, mehr als %5 (%6). "
                          "Bitte die Einsatzplanung prüfen.")
        .arg(name, month, date, worked, limit, reason);
}
inline const QString monthlyMaximum = QStringLiteral("Höchststunden im Monat laut Personalstamm");
inline const QString minijobLimit = QStringLiteral("Grenze für Minijobs");
/// "7 Minuten", "5 Minuten 1 Sekunde"
inline QString clockDifference(qint64 seconds)
{
    // Division and remainder truncate toward zero, so a negative count would give negative parts;
    // scannerClock passes the absolute value. 301 seconds gives 5 and 1, "5 Minuten 1 Sekunde"; 60
    // gives "1 Minute"; 0 gives "0 Minuten".
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    // Only exactly one minute takes the singular; seconds are added only when not 0.
    QString text = minutes == 1 ? QStringLiteral("1 Minute") : QStringLiteral("%1 Minuten").arg(minutes);
    if (rest != 0)
        text += rest == 1 ? QStringLiteral(" 1 Sekunde") : QStringLiteral(" %1 Sekunden").arg(rest);
    return text;
}
inline QString scannerClock(qint64 scannerId, const QString &date, const QString &time, qint64 aheadSeconds)
{
    // The scanner number fills %1 first; a positive ahead value reads "vor" (the scanner's clock
    // ran ahead), zero or negative reads "nach", and the difference is always written without a
    // sign.
    return QStringLiteral("Scanner-Uhr falsch: Scanner %1 ging beim Auslesen am %2 um %3 Uhr %4 %5. Die Zeiten "
                          "seiner Scans sind so weit verschoben. Bitte die Uhr des Scanners stellen (\"Scanner-Uhrzeit "
                          "setzen\") und die Zeiten in der Statistik prüfen.")
        .arg(scannerId)
        .arg(date, time, clockDifference(qAbs(aheadSeconds)),
             aheadSeconds > 0 ? QStringLiteral("vor") : QStringLiteral("nach"));
}
inline QString sundayWork(const QString &name, const QString &date, const QString &worked)
{
    // worked is a formatted duration placed right after the date.
    return QStringLiteral("Sonntagsarbeit: %1 hat am Sonntag, %2 %3 gearbeitet. Bitte Zuschläge und Ersatzruhetag "
                          "beachten.")
        .arg(name, date, worked);
}
inline QString holidayWork(const QString &name, const QString &date, const QString &holiday, const QString &worked)
{
    // holiday is the holiday's name, shown in brackets after the date.
    return QStringLiteral("Feiertagsarbeit: %1 hat am %2 (%3) %4 gearbeitet. Bitte Zuschläge und Ersatzruhetag "
                          "beachten.")
        .arg(name, date, holiday, worked);
}
/// "Tätigkeit 3", "Tätigkeiten 3, 7"
inline QString activityNumbers(const QStringList &numbers)
{
    // Exactly one number takes the singular; any other count, an empty list included, takes the
    // plural.
    return (numbers.size() == 1 ? QStringLiteral("Tätigkeit ") : QStringLiteral("Tätigkeiten "))
           + numbers.join(QStringLiteral(", "));
}
inline QString missedVisit(int objNr, const QString &date, const QString &activities)
{
    // activities is the text built by activityNumbers, one or more activity numbers due that day.
    return QStringLiteral("Geplanter Besuch fehlt: Objekt %1 war am %2 laut Objektplanung fällig (%3), es ist aber "
                          "kein Besuch gebucht. Bitte klären, ob der Besuch ausgefallen ist, und ihn nachholen lassen; "
                          "fand er statt, den Scanner auslesen und verbuchen oder den Besuch in der Statistik "
                          "nachtragen.")
        .arg(objNr)
        .arg(date, activities);
}

// The windows.
inline const QString listCaption = QStringLiteral("Prüfliste");
inline const QString rulesCaption = QStringLiteral("Prüfregeln");
// In Qt button texts "&" marks the following letter as the keyboard shortcut.
inline const QString apply = QStringLiteral("&Anwenden");
inline const QString periodFrom = QStringLiteral("von");
inline const QString periodCaption = QStringLiteral("Zeitraum");
inline const QString periodTo = QStringLiteral("bis");
inline const QString columnSeverity = QStringLiteral("Schwere");
inline const QString columnDate = QStringLiteral("Datum");
inline const QString columnStaffNumber = QStringLiteral("PersNr");
inline const QString columnStaff = QStringLiteral("Mitarbeiter");
inline const QString columnSite = QStringLiteral("ObjNr");
inline const QString columnRule = QStringLiteral("Regel");
inline const QString columnText = QStringLiteral("Beschreibung");
inline const QString ruleOn = QStringLiteral("Regel prüfen");
inline const QString printButton = QStringLiteral("&Drucken");
inline const QString previewButton = QStringLiteral("&Vorschau");
inline const QString exportButton = QStringLiteral("E&xportieren");
inline const QString exportCaption = QStringLiteral("Prüfliste exportieren");
inline const QString exportPreset = QStringLiteral("Pruefliste");
// Shown when no severity is ticked, so the list would show nothing.
inline const QString noSeverityShown = QStringLiteral("Bitte mindestens eine Schwere ankreuzen.");
inline QString listExported(qint64 count, const QString &path)
{
    // 1 gives "1 Prüfpunkt nach … exportiert."; any other count the plural.
    return (count == 1 ? QStringLiteral("1 Prüfpunkt") : QStringLiteral("%1 Prüfpunkte").arg(count))
           + QStringLiteral(" nach %1 exportiert.").arg(path);
}
inline const QString rulesSaved = QStringLiteral("Die Prüfregeln wurden gespeichert.");
inline QString listCounts(int criticals, int warnings, int notes)
{
    // The critical count always reads "kritisch"; warnings and notes take the singular only for
    // exactly 1, so 2, 1, 0 gives "2 kritisch, 1 Warnung, 0 Hinweise".
    return QStringLiteral("%1 kritisch, %2 %3, %4 %5")
        .arg(criticals)
        .arg(warnings)
        .arg(warnings == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warnungen"))
        .arg(notes)
        .arg(notes == 1 ? QStringLiteral("Hinweis") : QStringLiteral("Hinweise"));
}
/// The main window's status line: "3 kritische Prüfpunkte im Dezember"; empty for none.
inline QString criticalInMonth(int count, const QString &month)
{
    // No text at all for a count of 0, so the status line stays empty.
    if (count == 0)
        return {};
    return count == 1 ? QStringLiteral("1 kritischer Prüfpunkt im ") + month
                      : QStringLiteral("%1 kritische Prüfpunkte im %2").arg(count).arg(month);
}

/// Why "Abschließen" refuses a month: its critical findings, and where to mend them.
inline QString closeRefused(int count, const QString &month)
{
    // Singular for exactly 1, otherwise the count; both end with the same refusal and pointer to
    // the list.
    return (count == 1 ? QStringLiteral("Der Monat %1 hat noch 1 kritischen Prüfpunkt").arg(month)
                       : QStringLiteral("Der Monat %1 hat noch %2 kritische Prüfpunkte").arg(month).arg(count))
           + QStringLiteral(" und lässt sich nicht abschließen. Bitte erst die \"Prüfliste\" des Monats abarbeiten.");
}

// Reading the posted records and storing the rule settings.
inline QString recordsNotRead(const QString &detail)
{
    // loadRuleSettings wraps a failed read of the settings table in this; the detail follows on a
    // new line.
    return QStringLiteral("Die gebuchten Daten konnten nicht gelesen werden:\n") + detail;
}
inline QString listNotStored(const QString &detail)
{
    return QStringLiteral("Die Prüfliste konnte nicht gespeichert werden:\n") + detail;
}
// Every failed step of saveRuleSettings ends in this text with the database's detail.
inline QString settingsNotSaved(const QString &detail)
{
    return QStringLiteral("Die Prüfregeln konnten nicht gespeichert werden:\n") + detail;
}

// Help text of the command-line check; its exit codes are 0, 3, 1 and 2.
inline const QString checkUsage = QStringLiteral(
    "Aufruf: tekvora-cli check --from TT.MM.JJJJ --to TT.MM.JJJJ [--severity kritisch|warnung|hinweis]\n\n"
    "Prüft die gebuchten Daten des Zeitraums mit den eingeschalteten Prüfregeln und gibt die Prüfliste als\n"
    "CDF-Zeilen aus (jedes Feld gefolgt von \";\", Zeilenende CR LF): zuerst die Spaltenüberschriften, dann je\n"
    "Prüfpunkt Regel, Schwere, Datum, Mitarbeiternummer, Objektnummer und Text, nach Schwere und Datum\n"
    "sortiert. --severity gibt nur die Prüfpunkte dieser Schwere aus (mehrere durch Komma getrennt).\n"
    "Exit-Code 0: keine kritischen Prüfpunkte im Zeitraum; 3: kritische Prüfpunkte vorhanden (auch wenn\n"
    "--severity sie nicht ausgibt); 1: Datenbankfehler; 2: falscher Aufruf.\n");
inline const QString checkSummary = QStringLiteral("Prüfliste eines Zeitraums ausgeben");

/// Words in a staff member's employment that mark a mini job.
inline const QString miniJobMark = QStringLiteral("minijob");
inline const QString marginalJobMark = QStringLiteral("geringfügig");

} // namespace tekvora::checks::texts
