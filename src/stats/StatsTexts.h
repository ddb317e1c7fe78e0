#pragma once

#include <QString>

namespace tekvora::stats::texts {

// Questions of the statistics windows, as the user sees them.
inline const QString deleteRecord = QStringLiteral("Datensatz löschen?");
inline const QString deleteZeroEntries = QStringLiteral("Alle Einträge mit Dauer=0.0 Std löschen?");
inline const QString deleteLongVisits = QStringLiteral("Alle Einträge mit Dauer>10.0 Std löschen?");
inline const QString emptyTables = QStringLiteral("Alle Datentabellen leeren?");
inline QString emptyTablesFailed(const QString &detail)
{
    return QStringLiteral("Die Datentabellen konnten nicht geleert werden:\n") + detail;
}

// What a number or duration cell or filter value accepts.
inline const QString enterWholeNumber = QStringLiteral("Bitte eine ganze Zahl eingeben.");
inline const QString enterDuration = QStringLiteral("Bitte eine Dauer in Stunden eingeben (z. B. 1,5 oder 1:30).");

} // namespace tekvora::stats::texts
