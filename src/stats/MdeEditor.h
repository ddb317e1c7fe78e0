#pragma once

#include "app/Result.h"
#include "db/GridColumn.h"
#include "stats/StatsPeriod.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace tekvora::stats {

/// The fields of a site visit the user may change.
struct VisitValues
{
    int objNr = 0;
    QString objBez;
    double dauer = 0.0; ///< hours
};

/// The fields of a person record the user may change.
struct PersonValues
{
    int persNr = 0;
    QString persName;
    int taetigNr = 0;
    QString taetigText;
    double dauerPers = 0.0; ///< hours
    double dauerJob = 0.0;  ///< hours
};

/// Hand corrections of the statistics tables MdeObj (visits) and MdePJ (person records). Keeps end
/// times in step with the durations (start + duration, to the whole minute) and each visit's
/// totals SC_DauerPers and SC_DauerJob in step with the person records that name it in SC_Ref.
/// Every call is one transaction; on failure nothing is changed and the result holds a German text.
class MdeEditor
{
public:
    explicit MdeEditor(QSqlDatabase db);

    /// A new visit starting at `start` (its date becomes the tour date); returns its SC_ID.
    app::Result<qint64> insertVisit(const QDateTime &start, const VisitValues &values);
    app::Result<> updateVisit(qint64 visitId, const VisitValues &values);
    /// Deletes the visit and every person record whose SC_Ref names it.
    app::Result<> deleteVisit(qint64 visitId);

    /// A new person record of the visit: its links, date and start times are the visit's.
    app::Result<qint64> insertPerson(qint64 visitId, const PersonValues &values);
    app::Result<> updatePerson(qint64 personId, const PersonValues &values);
    app::Result<> deletePerson(qint64 personId);

    /// Deletes the period's visits of duration 0 and person records whose both durations are 0;
    /// visit totals stay as they are.
    app::Result<> deleteZeroEntries(const StatsPeriod &period);
    /// Deletes the editing list's visits longer than 10.0 hours with their person records;
    /// returns how many visits went.
    app::Result<int> deleteLongVisits(const StatsPeriod &period);

private:
    QSqlDatabase m_db;
};

/// `start` plus `hours`, to the whole minute (halves to even).
QDateTime endFromDuration(const QDateTime &start, double hours);

/// The visits the editing dialog lists, as a condition on MdeObj: starting from the period's first
/// day 00:00 up to and including the day after its last day 00:00.
db::SqlFilter editVisitsFilter(const StatsPeriod &period);
/// The person records of a visit's date, tour and site, whichever visit they name, as a condition on MdePJ.
db::SqlFilter editPersonsFilter(const QVariant &tourDate, const QVariant &tourId, const QVariant &objNr);

} // namespace tekvora::stats
