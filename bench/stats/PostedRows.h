#pragma once

#include "db/BulkStatement.h"
#include "db/StorageValue.h"

#include <QDate>
#include <QSqlDatabase>

namespace tekvora::bench {

/// Stored date-time text of the day plus minutes.
inline QString stamp(const QDate &day, int minutes)
{
    return db::dateTimeToStorage(day.addDays(minutes / 1440), QTime(minutes % 1440 / 60, minutes % 60));
}

/// Posted statistics rows as posting writes them, for filling large benchmark stores.
struct PostedRows
{
    explicit PostedRows(QSqlDatabase db)
        : visit(db, QStringLiteral(
                        "INSERT INTO MdeObj (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, "
                        "SC_ObjBez, SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_DauerPers, SC_DauerJob, "
                        "SC_CalcMode, SC_State, SC_ScannerID, SC_Ref) "
                        "VALUES (?1, 0, 1, 0, 0, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 1, 4711, 0)")),
          person(db, QStringLiteral(
                         "INSERT INTO MdePJ (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, "
                         "SC_ObjBez, SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigID, SC_JobID, SC_TaetigText, "
                         "SC_TourDate, SC_StartPers, SC_EndPers, SC_DauerPers, SC_StartJob, SC_EndJob, SC_DauerJob, "
                         "SC_CalcMode, SC_State, SC_ScannerID, SC_Ref) "
                         "VALUES (?1, 0, 2, 0, 0, ?2, ?2, ?3, ?4, ?5, ?6, 0, 0, ?7, ?8, ?9, ?10, ?11, ?9, ?12, ?13, 0, "
                         "1, 4711, ?14)"))
    {
    }

    /// ID, site number, site name, tour date, start, end, hours, person hours, activity hours.
    db::BulkStatement visit;
    /// ID, site number, site name, staff number, staff name, activity number, activity text, tour date,
    /// start, end, person hours, activity end, activity hours, the visit's ID.
    db::BulkStatement person;
};

} // namespace tekvora::bench
