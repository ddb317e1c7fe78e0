/*
 * Holds the German user texts of the plan command: the read-error message, the help text, the
 * command summary, the CDF column headings and the error for a bad --site value.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace tekvora::plan::texts {

// The database's error detail follows a line break, so it is printed on its own line.
inline QString planNotRead(const QString &detail)
{
    return QStringLiteral("Die Objektplanung konnte nicht gelesen werden:\n") + detail;
}
// Printed for --help. The exit codes it lists are the ones runPlan returns: ExitOk, ExitFailed and
// ExitUsage.
inline const QString planUsage = QStringLiteral(
    "Aufruf: tekvora-cli plan --from TT.MM.JJJJ --to TT.MM.JJJJ [--site N]\n\n"
    "Vergleicht je Objekt die Objektplanung mit den gebuchten Besuchen des Zeitraums (Soll/Ist) und gibt\n"
    "CDF-Zeilen aus (jedes Feld gefolgt von \";\", Zeilenende CR LF): zuerst die Spaltenüberschriften, dann je\n"
    "Objekt Objektnummer, Objektname, geplante Tage, Tage mit Besuch, versäumte geplante Tage (vor heute),\n"
    "Tage ohne Plan, Soll-Minuten, Ist-Minuten (Personenzeiten), Abweichung in Stunden und in Prozent.\n"
    "Ein Besuch einer Nachtschicht nach Mitternacht zählt für den Tag, an dem die Schicht begann.\n"
    "--site gibt nur dieses Objekt aus.\n"
    "Exit-Code 0: ausgegeben; 1: Datenbankfehler; 2: falscher Aufruf.\n");
// The one-line description the command is registered with.
inline const QString planSummary = QStringLiteral("Soll/Ist der Objektplanung je Objekt ausgeben");
/// The columns of planned against actual, in the order of the command line's CDF lines.
inline const QStringList planColumns{QStringLiteral("ObjNr"),          QStringLiteral("Objekt"),
                                     QStringLiteral("Tage Soll"),      QStringLiteral("Tage Ist"),
                                     QStringLiteral("Tage versäumt"),  QStringLiteral("Tage ohne Plan"),
                                     QStringLiteral("Minuten Soll"),   QStringLiteral("Minuten Ist"),
                                     QStringLiteral("Abweichung Std"), QStringLiteral("Abweichung %")};
// Shown when the value given after --site does not parse as an integer.
inline const QString siteNumberExpected = QStringLiteral("--site braucht eine Objektnummer.");

} // namespace tekvora::plan::texts
