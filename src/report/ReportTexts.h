/*
 * Builds the report engine's user-visible German messages, captions and button labels. Each is
 * either a fixed string or a small function that joins fixed text with its arguments. Messages
 * that carry a detail put it on a second line, after a carriage return.
 */
#pragma once

#include <QString>

// The report engine's messages and captions, spelled once.
namespace tekvora::report::texts {

inline QString queryFailed(const QString &storeMessage)
{
    // The store's message follows the fixed text on a new line.
    return QStringLiteral("Die Daten des Berichts können nicht gelesen werden:\r") + storeMessage;
}

inline QString formattedTextTooLong(const QString &field, qint64 length, qint64 limit)
{
    // The length rounds up and the limit rounds down to whole units of 1024: a length of 1025
    // shows as 2 and a limit of 4096 as 4.
    return QStringLiteral("Das Feld %1 der Firmendaten ist mit %2 kB zu lang für den Druck (höchstens %3 kB).\r"
                          "Bitte kürzen Sie den Text in den Firmendaten.")
        .arg(field, QString::number((length + 1023) / 1024), QString::number(limit / 1024));
}

inline QString pdfNotWritten(const QString &path)
{
    return QStringLiteral("Die PDF-Datei ") + path + QStringLiteral(" kann nicht geschrieben werden!");
}

inline QString previewCaption(const QString &title)
{
    return QStringLiteral("Druckvorschau - ") + title;
}

/// The summary band closing a list.
inline const QString endOfList = QStringLiteral("Ende der Liste");

inline const QString firstPage = QStringLiteral("Erste Seite");
inline const QString priorPage = QStringLiteral("Vorige Seite");
inline const QString lastPage = QStringLiteral("Letzte Seite");
inline const QString zoomWholePage = QStringLiteral("Ganze Seite");
inline const QString zoomPageWidth = QStringLiteral("Seitenbreite");
inline const QString printButton = QStringLiteral("Drucken");
inline const QString savePdfButton = QStringLiteral("Als PDF speichern…");
inline const QString savePdfCaption = QStringLiteral("Als PDF speichern");
inline const QString pdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");

inline QString pageOf(int page, int count)
{
    // Both numbers are printed as the caller passes them; nothing here checks the page against the
    // count.
    return QStringLiteral("Seite %1 von %2").arg(page).arg(count);
}

/// While the later pages are still being counted.
inline QString pageOfAtLeast(int page, int count)
{
    // Same text as pageOf() with a trailing ellipsis, for a count that may still grow.
    return QStringLiteral("Seite %1 von %2 …").arg(page).arg(count);
}

inline const QString noPrinter = QStringLiteral("Es ist kein Drucker eingerichtet!");

inline QString printFailed(const QString &printer)
{
    return QStringLiteral("Der Ausdruck auf ") + printer + QStringLiteral(" ist fehlgeschlagen!");
}

inline const QString pdfCancelled = QStringLiteral("Das Schreiben der PDF-Datei wurde abgebrochen.");

} // namespace tekvora::report::texts
