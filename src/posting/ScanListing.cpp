/*
 * Formats raw scan records as fixed-width text rows under a header and a dash rule, printing
 * blanks of the same width for unset dates and times so the columns stay aligned.
 */
#include "posting/ScanListing.h"

#include "posting/KindCodes.h"
#include "posting/PostingTexts.h"

#include <cmath>

namespace tekvora::posting {

namespace {

QString dateText(ScanMinute minute)
{
    const QDate date = dateOfScanMinute(minute);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("  .  .    ");
}

QString timeText(ScanMinute minute)
{
    return minute != 0 ? scanTimeText(minute) : QStringLiteral("  :  ");
}

QString number(int value, int width)
{
    return QString::number(value).rightJustified(width);
}

} // namespace

QString scanListingHeader()
{
    return texts::scanListingHeader;
}

QString scanListingRule()
{
    return QString(107, QLatin1Char('-'));
}

QString scanListingLine(const RawScanRecord &record)
{
    // Hours become whole rounded minutes: dauer 1.5 gives 90 minutes, printed as "  1:30".
    const long minutes = std::lround(record.dauer * 60.0);
    QString line;
    line.reserve(112);
    // Layout: '#', the kind text, the entry type in 2 columns, then seven ids in 7 columns each.
    line += QLatin1Char('#') + kindCodeText(record.tourType) + number(record.entryType, 2);
    for (int value :
         {record.tourId, record.tourNr, record.objId, record.objNr, record.persNr, record.jobId, record.taetigNr})
        line += number(value, 7);
    line += QLatin1Char(' ') + dateText(record.tourDate);
    line += QLatin1Char(' ') + dateText(record.start) + QLatin1Char(' ') + timeText(record.start);
    line += QLatin1Char(' ') + dateText(record.end) + QLatin1Char(' ') + timeText(record.end);
    line += number(int(minutes / 60), 3) + QLatin1Char(':')
            + QString::number(minutes % 60).rightJustified(2, QLatin1Char('0'));
    line += QLatin1Char(' ');
    // The mode is written as the character with its code.
    line += QLatin1Char(char(record.mode));
    return line;
}

} // namespace tekvora::posting
