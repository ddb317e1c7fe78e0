/*
 * Builds the three German messages that need numbers, a time or a line filled in, using
 * QString::arg.
 */
#include "posting/PostingTexts.h"

namespace tekvora::posting::texts {

QString processingDone(int barcodes, int records, const QString &lastLine)
{
    // The last line is appended after the substitution, so any percent sign followed by a digit in
    // it stays as it is.
    return QStringLiteral("Es wurden %1 Barcodes verarbeitet\nund %2 Erfassungssätze gespeichert.\n"
                          "Letzter verarbeiteter Barcode:")
               .arg(barcodes)
               .arg(records)
           + lastLine;
}

QString alreadyProcessed(const QDateTime &when, const QString &archiveName)
{
    // The time shows day, month, year, hour and minute; seconds are left out.
    return QStringLiteral("Diese Scannerdatei wurde bereits am %1 verarbeitet.\rSie wurde als %2 abgelegt.")
        .arg(when.toString(QStringLiteral("dd.MM.yyyy hh:mm")), archiveName);
}

QString restKept(int scannerId)
{
    return QStringLiteral("Die Barcodes ab dem noch nicht registrierten Scanner %1 wurden nicht verarbeitet.\r"
                          "Sie bleiben als Importdatei erhalten und werden verarbeitet, sobald der Scanner "
                          "registriert ist.")
        .arg(scannerId);
}

} // namespace tekvora::posting::texts
