#include "db/GridText.h"

#include "app/Durations.h"

namespace tekvora::db {

namespace {

// Grids ask for every shown cell again and again: the stored "yyyy-MM-dd hh:mm:ss" is rearranged
// as text instead of going through QDateTime's format parser and the time zone.
bool isStoredDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    bool ok[3] = {};
    const QDate date(text.left(4).toInt(&ok[0]), text.mid(5, 2).toInt(&ok[1]), text.mid(8, 2).toInt(&ok[2]));
    return ok[0] && ok[1] && ok[2] && date.isValid();
}

bool isStoredTime(QStringView text)
{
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
    shown.append(text.mid(8, 2)).append(u'.').append(text.mid(5, 2)).append(u'.').append(text.left(4));
    return shown;
}

/// A stored date-time read back; a date alone is its midnight, anything else invalid.
QDateTime storedMoment(const QString &text)
{
    if (text.size() <= 10)
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

QString gridText(GridDisplay display, const QVariant &stored, bool hourMinuteFormat)
{
    if (stored.isNull())
        return {};
    switch (display) {
    case GridDisplay::Date: {
        const QString text = stored.toString();
        if (isStoredDate(text))
            return shownDate(text);
        return storedMoment(stored.toString()).toString(QStringLiteral("dd.MM.yyyy"));
    }
    case GridDisplay::DateTime: {
        const QString text = stored.toString();
        if (isStoredDate(text) && text.size() == 10)
            return shownDate(text) + QStringLiteral(" 00:00");
        if (isStoredDate(text) && isStoredTime(text))
            return shownDate(text).append(u' ').append(QStringView(text).mid(11, 5));
        return storedMoment(stored.toString()).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    case GridDisplay::Hours:
        return app::hoursDisplayText(stored.toDouble(), hourMinuteFormat);
    default:
        break;
    }
    return stored.toString();
}

} // namespace tekvora::db
