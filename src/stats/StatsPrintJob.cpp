/*
 * Builds the argument map a statistics report receives and supplies the daily list's choice of
 * employees. Each entry text built by dailyListEntries is read back by staffNrOfEntry, so the two
 * must agree on the six-character number prefix.
 */
#include "stats/StatsPrintJob.h"

#include "app/Conversions.h"
#include "db/StorageValue.h"
#include "stats/StatsQuery.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

QVariantMap StatsPrintJob::reportArguments() const
{
    // Every report gets these four arguments.
    QVariantMap arguments{{kTitleArgument, handedOverTitle(report)},
                          {kPeriodArgument, period.text()},
                          {kFilterArgument, filterText},
                          {kHourMinuteArgument, hourMinuteFormat}};
    switch (report) {
    case StatsReport::Activities:
        // Only the activity statistics take an order.
        arguments.insert(kOrderArgument,
                         order == ActivityOrder::Number ? QStringLiteral("nr") : QStringLiteral("time"));
        break;
    case StatsReport::StaffTimes:
        arguments.insert(kStaffArgument, staffNr);
        // The staff time list gets the whole period; the daily list gets only the start day.
        arguments.insert(kFromArgument, period.start.toString(kArgumentDateFormat));
        arguments.insert(kToArgument, period.end.toString(kArgumentDateFormat));
        break;
    case StatsReport::DailyList:
        arguments.insert(kStaffArgument, staffNr);
        arguments.insert(kDateArgument, period.start.toString(kArgumentDateFormat));
        break;
    default:
        break;
    }
    return arguments;
}

app::Result<QStringList> dailyListEntries(const QSqlDatabase &db, const QDate &day)
{
    QStringList entries;
    // A missing table gives an empty choice, not an error.
    if (!viewTableExists(db, StatsView::Persons))
        return entries;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The tour date is a date; comparing with the next day also takes a date stored with 00:00.
    const BoundSql sql{QStringLiteral("SELECT DISTINCT SC_PersNr, SC_Persname FROM MdePJ"
                                      " WHERE SC_TourDate >= ? AND SC_TourDate < ? ORDER BY SC_PersNr"),
                       {db::dateToStorage(day), db::dateToStorage(day.addDays(1))}};
    if (const app::Result<> run = execBound(query, sql); !run)
        return run.error();
    while (query.next())
        entries << app::intText(query.value(0).toLongLong(), 6) + QLatin1Char(' ') + query.value(1).toString();
    return entries;
}

int staffNrOfEntry(const QString &entry)
{
    // Only the first six characters are read, so the name after them never affects the number.
    return app::textToInt(entry.left(6).trimmed());
}

} // namespace tekvora::stats
