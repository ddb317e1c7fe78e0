#pragma once

#include <QString>

// The report engine's messages and captions, spelled once.
namespace tekvora::report::texts {

inline QString queryFailed(const QString &storeMessage)
{
    return QStringLiteral("Die Daten des Berichts können nicht gelesen werden:\r") + storeMessage;
}

inline QString pdfNotWritten(const QString &path)
{
    return QStringLiteral("Die PDF-Datei ") + path + QStringLiteral(" kann nicht geschrieben werden!");
}

inline const QString pdfCancelled = QStringLiteral("Das Schreiben der PDF-Datei wurde abgebrochen.");

} // namespace tekvora::report::texts
