/*
 * Reads every site activity row, joined with its site and its execution interval, ordered by site
 * number and then TS_ID, and turns each row into a PlannedActivity. The inner joins drop rows
 * whose site or interval does not exist.
 */
#include "plan/SitePlan.h"

#include "db/StorageValue.h"
#include "plan/PlanTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::plan {

app::Result<QList<PlannedActivity>> loadSitePlan(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT O_Nr, O_Aktiv, TS_Taetigkeit, TS_StartDatum, AI_Wochen, TS_Wtag, TS_Dauer "
                                   "FROM OTaetNeu JOIN Objekte ON O_ID = TS_ObjID JOIN AusfIV ON AI_ID = TS_Modus "
                                   "ORDER BY O_Nr, TS_ID")))
        return app::failure(texts::planNotRead(query.lastError().text()));
    QList<PlannedActivity> plan;
    while (query.next()) {
        PlannedActivity &planned = plan.emplace_back();
        planned.siteNr = query.value(0).toInt();
        const QVariant active = query.value(1);
        // A null O_Aktiv counts as active. Any other value is decoded as a stored Bool.
        planned.siteActive = active.isNull() || db::fromStorage(active, db::FieldType::Bool).toBool();
        planned.activityNr = query.value(2).toInt();
        // If the stored date does not decode to a valid date, the schedule is never due.
        planned.schedule.firstDate = db::fromStorage(query.value(3), db::FieldType::Date).toDate();
        // A null AI_Wochen reads as 0, which isDueOn treats as the week of the first date only.
        planned.schedule.intervalWeeks = query.value(4).toInt();
        planned.schedule.weekdays = query.value(5).toString();
        planned.minutes = query.value(6).toDouble();
    }
    return plan;
}

} // namespace tekvora::plan
