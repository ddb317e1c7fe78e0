#pragma once

#include <QDate>
#include <QDir>
#include <QString>

/// The German words of the demo client.
namespace tekvora::demo::texts {

inline QString notADemoRoot(const QString &root)
{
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
    return QStringLiteral("Die Demo-Scans der Woche ab %1 konnten nicht verbucht werden: %2")
        .arg(monday.toString(QStringLiteral("dd.MM.yyyy")), message);
}

inline const QString cancelled = QStringLiteral("Der Aufbau der Demo wurde abgebrochen; er beginnt beim nächsten "
                                                "Start von vorn.");

inline QString fillingWeek(const QDate &monday, int week, int weeks)
{
    return QStringLiteral("Demo-Scans der Woche ab %1 verbuchen (%2 von %3)")
        .arg(monday.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(week)
        .arg(weeks);
}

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

inline const QString demoInUse = QStringLiteral("Die Demo wird gerade von einer anderen Tekvora-Kopie benutzt.");

inline const QString creatingMasterData = QStringLiteral("Firma, Objekte, Mitarbeiter und Tätigkeiten anlegen");

} // namespace tekvora::demo::texts
