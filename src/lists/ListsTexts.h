/*
 * German user-facing messages of the lists. Fixed texts are constants. The builders either append
 * a database detail after a newline or insert names and numbers into a sentence.
 */
#pragma once

#include <QString>

namespace tekvora::lists::texts {

inline const QString noRecordsChosen = QStringLiteral("Keine Datensätze gewählt");
inline const QString noActiveStaff = QStringLiteral("Es gibt keine aktiven Mitarbeiter.");
// The message goes on the first line and the driver's error text on the second.
inline QString labelTableNotCreated(const QString &detail)
{
    return QStringLiteral("Die Tabelle für die Etiketten kann nicht angelegt werden.\n") + detail;
}
inline QString labelsNotWritten(const QString &detail)
{
    return QStringLiteral("Die Etiketten können nicht zusammengestellt werden.\n") + detail;
}
// The first `arg` call fills %1 with the value and %2 with the name, and the numbers follow. For
// example, ("mode", "9", 0, 3) gives: Ungültiger Wert "9" für mode: erlaubt sind 0 bis 3.
inline QString badArgument(const QString &name, const QString &value, int minimum, int maximum)
{
    return QStringLiteral("Ungültiger Wert \"%1\" für %2: erlaubt sind %3 bis %4.")
        .arg(value, name)
        .arg(minimum)
        .arg(maximum);
}
inline QString unknownIndex(const QString &index)
{
    return QStringLiteral("Die Objekte haben keinen Index \"%1\".").arg(index);
}
inline QString noSuchSite(int number)
{
    return QStringLiteral("Es gibt kein Objekt mit der Nummer %1.").arg(number);
}
inline QString badLabelTable(const QString &name)
{
    return QStringLiteral("\"%1\" ist keine Etikettentabelle.").arg(name);
}

inline const QString printSiteActivities = QStringLiteral("Druck Objekt-Tätigkeiten");
inline const QString siteActivitiesTitle = QStringLiteral("Tätigkeiten-Liste zu Objekt-Nr. ");

} // namespace tekvora::lists::texts
