#pragma once

#include <QString>

namespace tekvora::masterdata::texts {

inline const QString changeSiteNumber = QStringLiteral("ACHTUNG!!!! Sie sind im Begriff, die Objektnummer zu ändern!\n"
                                                       "Beachten Sie bitte, dass durch die Änderung der Bezug\n"
                                                       "zu erledigten (abgelegten) Rechnungen und offenen Posten\n"
                                                       "verloren geht sowie der Datenaustausch mit externen Pro-\n"
                                                       "grammen möglicherweise nicht mehr korrekt ausgeführt werden\n"
                                                       "kann!\n\nMöchten Sie die Objektnummer wirklich ändern?");
inline const QString changeStaffNumber = QStringLiteral("Möchten Sie die Personalnummer wirklich ändern?");
inline const QString changeActivityNumber = QStringLiteral("Möchten Sie die Tätigkeitsnummer wirklich ändern?");

inline const QString siteNumberTaken =
    QStringLiteral("Die Objektnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");
inline const QString staffNumberTaken =
    QStringLiteral("Die Personalnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");
inline const QString activityNumberTaken =
    QStringLiteral("Die Tätigkeitsnummer %1 ist bereits vergeben.\nBitte wählen Sie eine andere Nummer.");

inline const QString deleteSite = QStringLiteral("Objekt löschen?");
inline const QString deleteStaff = QStringLiteral("Mitarbeiter löschen?");
inline const QString deleteActivity = QStringLiteral("Tätigkeit löschen?");

inline const QString fillLongTexts = QStringLiteral("Leere Langtexte mit Kurztext vorbelegen?");

inline const QString textTooLong = QStringLiteral("Der Text ist zu lang: das Feld %1 fasst höchstens %2 Zeichen.");
inline const QString notANumber = QStringLiteral("\"%1\" ist keine gültige Zahl.");
inline const QString notADate = QStringLiteral("\"%1\" ist kein gültiges Datum (TT.MM.JJJJ).");
inline const QString notSaved = QStringLiteral("Der Datensatz kann nicht gespeichert werden.\n%1");
inline const QString notDeleted = QStringLiteral("Der Datensatz kann nicht gelöscht werden.\n%1");
inline const QString activitiesNotCopied = QStringLiteral("Die Tätigkeiten können nicht kopiert werden.\n%1");
inline const QString notCopied = QStringLiteral("Der Leistungssatz kann nicht kopiert werden.\n%1");

} // namespace tekvora::masterdata::texts
