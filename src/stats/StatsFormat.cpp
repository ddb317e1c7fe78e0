/*
 * Turns stored statistics values into display text. Dates stored as "yyyy-MM-dd" text are
 * rearranged by slicing characters. Anything that fails those checks goes through
 * dateTimeFromStored and QDateTime formatting.
 */
#include "stats/StatsFormat.h"

#include "app/Durations.h"
#include "stats/StatsStorage.h"

namespace tekvora::stats {

namespace {

// Grids ask for every shown cell again and again: the stored "yyyy-MM-dd hh:mm:ss" is rearranged
// as text instead of going through QDateTime's format parser and the time zone.
bool isStoredDate(QStringView text)
{
    // The check needs dashes at positions 4 and 7 and a real calendar date. "2009-02-30" fails and
    // takes the slow path.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    bool ok[3] = {};
    const QDate date(text.left(4).toInt(&ok[0]), text.mid(5, 2).toInt(&ok[1]), text.mid(8, 2).toInt(&ok[2]));
    return ok[0] && ok[1] && ok[2] && date.isValid();
}

bool isStoredTime(QStringView text)
{
    // The check needs a blank at position 10 and a colon at position 13. Seconds are not checked.
    if (text.size() < 16 || text[10] != u' ' || text[13] != u':')
        return false;
    bool ok[2] = {};
    const QTime time(text.mid(11, 2).toInt(&ok[0]), text.mid(14, 2).toInt(&ok[1]));
    return ok[0] && ok[1] && time.isValid();
}

QString shownDate(QStringView text)
{
    QString shown;
    shown.reserve(16);
    // "2009-03-05..." becomes "05.03.2009".
    shown.append(text.mid(8, 2)).append(u'.').append(text.mid(5, 2)).append(u'.').append(text.left(4));
    return shown;
}

} // namespace

QString columnText(ColumnKind kind, const QVariant &stored, bool hourMinuteFormat)
{
    // A null value shows as empty text for every kind.
    if (stored.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Date: {
        const QString text = stored.toString();
        if (isStoredDate(text))
            return shownDate(text);
        return dateTimeFromStored(stored).toString(QStringLiteral("dd.MM.yyyy"));
    }
    case ColumnKind::DateTime: {
        const QString text = stored.toString();
        // Text holding only a date gets " 00:00" added.
        if (isStoredDate(text) && text.size() == 10)
            return shownDate(text) + QStringLiteral(" 00:00");
        // Hours and minutes are kept and the seconds dropped: "2009-03-05 07:45:30" becomes
        // "05.03.2009 07:45".
        if (isStoredDate(text) && isStoredTime(text))
            return shownDate(text).append(u' ').append(QStringView(text).mid(11, 5));
        return dateTimeFromStored(stored).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    case ColumnKind::Duration:
        return app::hoursDisplayText(stored.toDouble(), hourMinuteFormat);
    case ColumnKind::Integer:
    case ColumnKind::Text:
        break;
    }
    // Integers and text show QVariant's own string.
    return stored.toString();
}

} // namespace tekvora::stats
