#include "stats/StatsPrintMarking.h"

#include "db/SqlTransaction.h"
#include "db/StorageValue.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

namespace {

BoundSql markingSql(StatsView view, const StatsPeriod &period, const BoundSql &shownRows)
{
    const QString table = viewDefinition(view).table;
    if (view != StatsView::Accumulated)
        return {QStringLiteral("UPDATE %1 SET SC_Seq = 1 WHERE SC_ID IN (SELECT SC_ID FROM (%2))")
                    .arg(table, shownRows.text),
                shownRows.values};
    // The tour date is a date; comparing with the next day also takes a date stored with 00:00.
    BoundSql sql{QStringLiteral("UPDATE %1 SET SC_Seq = 1 WHERE SC_ObjNr IN (SELECT SC_ObjNr FROM (%2))"
                                " AND SC_TourDate >= ? AND SC_TourDate < ?")
                     .arg(table, shownRows.text),
                 shownRows.values};
    sql.values << db::dateToStorage(period.start) << db::dateToStorage(period.end.addDays(1));
    return sql;
}

} // namespace

app::Result<void> markRowsForPrint(QSqlDatabase db, StatsView view, const StatsPeriod &period,
                                   const BoundSql &shownRows)
{
    if (!viewTableExists(db, view))
        return {};
    db::SqlTransaction transaction(db);
    QSqlQuery query(db);
    // Rows that carry no mark are left alone: a long table is not rewritten for nothing.
    const BoundSql clear{QStringLiteral("UPDATE %1 SET SC_Seq = 0 WHERE SC_Seq <> 0").arg(viewDefinition(view).table),
                         {}};
    if (!transaction.begun() || !execBound(query, clear).ok())
        return app::failure(texts::cannotClearMarks);
    if (!execBound(query, markingSql(view, period, shownRows)).ok() || !transaction.commit())
        return app::failure(texts::cannotSetMarks);
    return {};
}

} // namespace tekvora::stats
