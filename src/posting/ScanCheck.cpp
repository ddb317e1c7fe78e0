/*
 * Names the raw-record states and runs the check that marks raw records. Inside one transaction it
 * counts the records of tour type 9, the type every record written by this program has, sets the
 * progress range to that count, and then sets every state with a single UPDATE.
 */
#include "posting/ScanCheck.h"

#include "app/ProgressSink.h"
#include "db/SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::posting {

QString scanStateText(int state)
{
    // Codes 3, 4 and 9 have their own marks; 2 and every code not listed read "**".
    switch (state) {
    case StateUnchecked:
        return QStringLiteral("??");
    case StateOk:
        return QStringLiteral("OK");
    case StateBB:
        return QStringLiteral("BB");
    case StateNT:
        return QStringLiteral("NT");
    case StateAlert:
        return QStringLiteral("!!");
    default:
        return QStringLiteral("**");
    }
}

app::Result<int> checkRawScanRecords(QSqlDatabase db, app::ProgressSink &progress)
{
    // The count and the marks belong together; a writer of another copy waits or is waited for.
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return begun.error();
    QSqlQuery count(db);
    // Only tour type 9 is counted, the same rows the UPDATE below touches.
    if (!count.exec(QStringLiteral("SELECT count(*) FROM Scanimp WHERE SC_TourType = 9")) || !count.next())
        return app::failure(count.lastError().text());
    const int records = count.value(0).toInt();
    progress.setRange(0, records);
    progress.setValue(0);

    // One statement: the same answer as asking record by record, and atomic.
    QSqlQuery check(db);
    // Which master table is asked depends on the entry type: a visit needs an Objekte row with its
    // site number, an activity a Taetig row with its number, and a person a Personal row with its
    // number, each with a non-zero id. A miss, or any other entry type, gets state 2.
    const bool ok = check.exec(QStringLiteral(
        "UPDATE Scanimp SET SC_State = CASE"
        " WHEN SC_EntryType = 1 AND COALESCE((SELECT O_ID FROM Objekte WHERE O_Nr = Scanimp.SC_ObjNr LIMIT 1), 0) <> 0"
        " THEN 1"
        " WHEN SC_EntryType = 2 AND COALESCE((SELECT T_ID FROM Taetig WHERE T_Nr = Scanimp.SC_TaetigNr LIMIT 1), 0) <> "
        "0"
        " THEN 1"
        " WHEN SC_EntryType = 3 AND COALESCE((SELECT P_ID FROM Personal WHERE P_Nr = Scanimp.SC_PersNr LIMIT 1), 0) <> "
        "0"
        " THEN 1"
        " ELSE 2 END"
        " WHERE SC_TourType = 9"));
    // A failed update skips the commit, and either failure resets the progress to 0 before the
    // error goes back.
    const app::Result<> committed = ok ? transaction.commit() : app::failure(check.lastError().text());
    if (!committed) {
        progress.setValue(0);
        return committed.error();
    }
    progress.setValue(records);
    return records;
}

} // namespace tekvora::posting
