/*
 * German messages, captions and usage text for the demo, as inline functions and inline constants
 * in one namespace. The command line, the progress window and the user prompts all use them.
 * Functions that take a path pass it through QDir::toNativeSeparators, so the user sees the
 * platform's separators. Dates are formatted as dd.MM.yyyy.
 */
#pragma once

#include <QDate>
#include <QDir>
#include <QString>

/// The German words of the demo client.
namespace tekvora::demo::texts {

inline QString notADemoRoot(const QString &root)
{
    // The path stands on a line of its own, between the two sentences, so a long path does not
    // break the wording.
    return QStringLiteral("Das Verzeichnis\n%1\nenthält Daten, die nicht zur Demo gehören. Die Demo legt dort "
                          "nichts an und ändert nichts.")
        .arg(QDir::toNativeSeparators(root));
}

inline QString rootNotCreated(const QString &root)
{
    return QStringLiteral("Das Demo-Verzeichnis\n%1\nkann nicht angelegt werden.").arg(QDir::toNativeSeparators(root));
}

inline QString fileNotWritten(const QString &file)
{
    return QStringLiteral("Kann Datei %1 nicht schreiben!").arg(QDir::toNativeSeparators(file));
}

inline QString unfinishedNotCleared(const QString &file)
{
    return QStringLiteral("Die abgebrochene Demo kann nicht neu aufgebaut werden: %1 lässt sich nicht löschen.")
        .arg(QDir::toNativeSeparators(file));
}

inline QString storeNotOpened(const QString &message)
{
    // The caller's message is appended after the colon as it is, with no placeholder substitution.
    return QStringLiteral("Die Datenbank der Demo lässt sich nicht öffnen: ") + message;
}

inline QString masterDataFailed(const QString &message)
{
    return QStringLiteral("Die Stammdaten der Demo konnten nicht angelegt werden: ") + message;
}

inline QString scanFileNotWritten(const QString &message)
{
    return QStringLiteral("Die Scannerdatei der Demo kann nicht geschrieben werden: ") + message;
}

inline QString weekFailed(const QDate &monday, const QString &message)
{
    // The two-argument arg fills %1 and %2 in a single pass. A "%2" inside the caller's message is
    // therefore not replaced again.
    return QStringLiteral("Die Demo-Scans der Woche ab %1 konnten nicht verbucht werden: %2")
        .arg(monday.toString(QStringLiteral("dd.MM.yyyy")), message);
}

// Inline variables give one object for the whole program, however many files include this header.
inline const QString cancelled = QStringLiteral("Der Aufbau der Demo wurde abgebrochen; er beginnt beim nächsten "
                                                "Start von vorn.");

inline QString fillingWeek(const QDate &monday, int week, int weeks)
{
    // Each chained arg replaces the lowest placeholder still left, so week 2 of 13 ends in "(2 von
    // 13)".
    return QStringLiteral("Demo-Scans der Woche ab %1 verbuchen (%2 von %3)")
        .arg(monday.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(week)
        .arg(weeks);
}

// LiveScanner::start returns this when no emulator program was found, that is, when the program
// path is empty.
inline const QString emulatorMissing =
    QStringLiteral("Der Scanner-Simulator \"tekvora-scanner-emu\" ist nicht installiert; die Demo läuft ohne "
                   "Scanner.");

inline QString emulatorNotStarted(const QString &reason)
{
    return QStringLiteral("Der Scanner-Simulator der Demo startet nicht (%1); die Demo läuft ohne Scanner.")
        .arg(reason);
}

inline const QString progressCaption = QStringLiteral("Tekvora Demo");
inline const QString cancelButton = QStringLiteral("Abbrechen");

// Shown when the single-instance lock in the demo's settings directory is already held.
inline const QString demoInUse = QStringLiteral("Die Demo wird gerade von einer anderen Tekvora-Kopie benutzt.");

inline const QString creatingMasterData = QStringLiteral("Firma, Objekte, Mitarbeiter und Tätigkeiten anlegen");

// The defaults and limits stated here (3 months, at most 120, seed 1, yesterday) are repeated in
// DemoOptions and kMaxMonths in the command's parser, so change them together.
inline const QString demoUsage =
    QStringLiteral("Aufruf: tekvora-cli [--root VERZEICHNIS] demo [--months N] [--seed S] [--to TT.MM.JJJJ]\n\n"
                   "Legt den Demo-Mandanten \"Musterreinigung GmbH\" an: Firma, 40 Objekte mit ihren geplanten\n"
                   "Tätigkeiten, 15 Mitarbeiter, 20 Tätigkeiten und die Scans von fünf Kolonnen und der\n"
                   "Objektleitung, Woche für Woche verarbeitet, geprüft und verbucht wie im Büro.\n"
                   "Die Demo liegt im Verzeichnis \"tekvora-demo\" neben dem Datenverzeichnis (--root), die\n"
                   "eigenen Daten bleiben unberührt; \"tekvora --demo\" startet das Programm darauf.\n"
                   "Eine vorhandene Demo wird weiterverwendet und nur um fehlende Tage ergänzt; eine abgebrochene\n"
                   "wird neu aufgebaut. Ein Verzeichnis \"tekvora-demo\", das nicht von der Demo stammt, bleibt\n"
                   "unverändert.\n\n"
                   "  --months N        so viele Monate vor dem letzten Tag (Vorgabe 3, höchstens 120)\n"
                   "  --seed S          Zufallszahl der Scans; gleiche Zahl, gleiche Daten (Vorgabe 1)\n"
                   "  --to TT.MM.JJJJ   letzter Tag mit Scans (Vorgabe gestern)\n\n"
                   "Exit-Code 0: Demo bereit; 1: fehlgeschlagen; 2: falscher Aufruf.\n");
inline const QString demoSummary = QStringLiteral("Demo-Mandanten anlegen oder ergänzen");

inline QString demoKeepsSeed(quint64 seed)
{
    // Printed when --seed differs from the seed that the existing demo recorded. The recorded seed
    // is the one kept.
    return QStringLiteral("Die Demo besteht schon mit --seed %1; sie wird damit ergänzt.").arg(seed);
}

} // namespace tekvora::demo::texts
