#pragma once

#include "app/Result.h"
#include "db/GridColumn.h"
#include "records/CorrectionSession.h"
#include "stats/StatsPeriod.h"
#include "stats/StatsTexts.h"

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
/// Every call is one transaction with one journal row per changed field (the visit totals it moves
/// included), refused when a record belongs to a closed month; on failure neither the change nor its
/// journal rows are written and the result holds a German text.
class MdeEditor
{
public:
    MdeEditor(QSqlDatabase db, records::CorrectionOrigin origin);

    /// A new visit starting at `start` (its date becomes the tour date); returns its SC_ID.
    app::Result<qint64> insertVisit(const QDateTime &start, const VisitValues &values);
    app::Result<> updateVisit(qint64 visitId, const VisitValues &values);
    /// Deletes the visit and every person record whose SC_Ref names it.
    app::Result<> deleteVisit(qint64 visitId);

    /// A new person record of the visit: its links, date and start times are the visit's.
    app::Result<qint64> insertPerson(qint64 visitId, const PersonValues &values);
    app::Result<> updatePerson(qint64 personId, const PersonValues &values);
    app::Result<> deletePerson(qint64 personId);

    /// One field of a visit (MdeObj: SC_ObjNr, SC_ObjBez, SC_Dauer) or person record (MdePJ: SC_PersNr,
    /// SC_Persname, SC_TaetigNr, SC_TaetigText, SC_DauerPers, SC_DauerJob) set from typed text, by the
    /// same rules as the editing dialog.
    app::Result<> correctField(const QString &table, qint64 id, const QString &field, const QString &text);

    /// Deletes the period's visits of duration 0 and person records whose both durations are 0;
    /// visit totals stay as they are.
    app::Result<> deleteZeroEntries(const StatsPeriod &period);
    /// Deletes the editing list's visits longer than 10.0 hours with their person records;
    /// returns how many visits went.
    app::Result<int> deleteLongVisits(const StatsPeriod &period);

private:
    /// Runs `work` with the correction session in one transaction.
    template<typename Work>
    auto correct(Work work)
    {
        return records::inCorrection(m_db, m_origin, work, texts::storeFailed);
    }

    QSqlDatabase m_db;
    records::CorrectionOrigin m_origin;
};

/// `start` plus `hours`, to the whole minute (halves to even).
QDateTime endFromDuration(const QDateTime &start, double hours);

/// The visits the editing dialog lists, as a condition on MdeObj: starting from the period's first
/// day 00:00 up to and including the day after its last day 00:00.
db::SqlFilter editVisitsFilter(const StatsPeriod &period);
/// The person records of a visit's date, tour and site, whichever visit they name, as a condition on MdePJ.
db::SqlFilter editPersonsFilter(const QVariant &tourDate, const QVariant &tourId, const QVariant &objNr);

} // namespace tekvora::stats
