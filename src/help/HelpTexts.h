/*
 * German captions for the help window and the about box, kept as shared constants; networkUsers
 * puts a user count into the network edition's text.
 */
#pragma once

#include <QString>

namespace tekvora::help::texts {

inline const QString helpCaption = QStringLiteral("Tekvora Hilfesystem");
inline const QString folderLabel = QStringLiteral("Verzeichnis");
inline const QString documentLabel = QStringLiteral("Dokument");
inline const QString showDocument = QStringLiteral("Anzeigen");

inline const QString aboutTagline = QStringLiteral("Mobile Datenerfassung");
inline const QString aboutNotice =
    QStringLiteral("Zeiterfassung mit dem Barcode-Scanner für Dienstleister und ihre Objekte.");
inline const QString programVersion = QStringLiteral("Programm-Version ");
inline const QString databaseVersion = QStringLiteral("Datenbank-Version");
inline const QString physicalMemory = QStringLiteral("Verfügbarer Speicherplatz :");
inline const QString memoryLoad = QStringLiteral("Belegter Speicherplatz:");
inline const QString netFileDir = QStringLiteral("Netfiledir: ");
inline const QString privateDir = QStringLiteral("Privatedir: ");
// The line break puts the column heading for user name and session on a line under the title.
inline const QString connectedUsersHeading =
    QStringLiteral("Angemeldete Benutzer:\nBenutzername                 Session");
inline const QString singleUser = QStringLiteral("Einzelplatzversion");

inline QString networkUsers(int users)
{
    // networkUsers(3) gives "Netzwerkversion für 3 Benutzer".
    return QStringLiteral("Netzwerkversion für %1 Benutzer").arg(users);
}

} // namespace tekvora::help::texts
