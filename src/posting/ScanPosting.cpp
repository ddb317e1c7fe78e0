/*
 * Posts the raw scan records of Scanimp into the visit table MdeObj and the person table MdePJ
 * inside one transaction. PostingRun loads the matching raw records in SC_ID order, then walks
 * them once: a visit record opens a VisitRow, a person record a PersonRow, and an activity record
 * is merged into the current person; each row is written when the next one of its kind starts or
 * the walk ends. New ids come from one counter shared by both tables, and each target id is
 * written back into the raw record's SC_Ref. Raw records in state 1 or 3 are deleted before the
 * commit.
 */
#include "posting/ScanPosting.h"

#include "app/ProgressSink.h"
#include "db/BulkStatement.h"
#include "posting/PostingTexts.h"
#include "posting/RawScanRecord.h"
#include "posting/ScanCheck.h"
#include "db/SqlTransaction.h"
#include "db/StorageValue.h"
#include "records/ClosedMonths.h"
#include "records/RecordsTexts.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace tekvora::posting {

namespace {

/// A raw record as posting reads it; date-times stay in their stored form.
struct RawRow
{
    int id = 0;
    int entryType = 0;
    int objNr = 0;
    int objId = 0;
    int persNr = 0;
    int taetigNr = 0;
    // Date-times are kept as read so they are written to the targets unchanged.
    QVariant tourDate;
    QVariant start;
    QVariant end;
    double dauer = 0.0;
    int calcMode = 0;
    int state = 0;
    int scannerId = 0;
    // The target id from an earlier posting; a negative value, or 0 while no target has SC_ID 0,
    // means no target, see existing().
    int ref = 0;
};

/// A statistics record being built; written once it is complete.
struct VisitRow
{
    int id = 0;
    bool isNew = true;
    // Points into m_raw, which must not change during the walk, or this pointer would dangle.
    const RawRow *raw = nullptr;
    QString objBez;
    // Summed person hours of the visit; used only when at least one person record followed it.
    double dauerPers = 0.0;
    // Summed durations of the activities merged into this visit's persons.
    double dauerJob = 0.0;
};

/// `SC_EntryType` of the person records in `MdePJ`, which also carry the activity.
constexpr int kPersonTimeEntryType = 2;

struct PersonRow
{
    int id = 0;
    bool isNew = true;
    // Set once saved; an activity merged afterwards clears it so the row is saved again, as an
    // update.
    bool written = false;
    // Taken from the existing target when one is found, so an activity merges only into a person
    // row of type 2.
    int entryType = kPersonTimeEntryType;
    // SC_Ref of the person row: the id of the visit it belongs to.
    int ref = 0;
    const RawRow *raw = nullptr;
    QString persName;
    QString objBez;
    int taetigNr = 0;
    QVariant startJob;
    QVariant endJob;
    double dauerJob = 0.0;
    QString taetigText = texts::activityNotRecorded;
};

/// The store's message of a failed statement, on the way out of the run.
app::Result<> run(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        return app::failure(query.lastError().text());
    return {};
}

class PostingRun
{
public:
    explicit PostingRun(QSqlDatabase &db) : m_db(db) {}

    app::Result<> loadRawRecords();
    /// Nothing is posted while a raw record starts in a closed month: names the month and lists those records.
    app::Result<> refuseClosedMonths() const;
    app::Result<> prepareStatements();
    app::Result<> post(app::ProgressSink &progress);
    app::Result<int> deletePosted();
    int rawCount() const { return int(m_raw.size()); }

private:
    app::Result<> onVisit(const RawRow &raw);
    app::Result<> onPerson(const RawRow &raw);
    app::Result<> onActivity(const RawRow &raw);
    app::Result<> flushVisit();
    app::Result<> flushPerson();
    app::Result<> writeBack(const RawRow &raw, int ref);

    /// The existing target of a raw record: its entry type and `SC_Ref`, or nothing.
    app::Result<std::optional<std::pair<int, int>>> existing(db::BulkStatement &find, bool zeroIdExists, int ref);
    app::Result<QString> lookUp(QHash<int, QString> &cache, db::BulkStatement &query, int number);
    app::Result<QString> activityText(int taetigNr);

    QSqlDatabase &m_db;
    QList<RawRow> m_raw;
    // Highest SC_ID over MdeObj and MdePJ together; each new row of either table takes the next
    // value, so a new id lies above every id in both tables.
    int m_counter = 0;
    // Whether a row with SC_ID 0 exists, so that an SC_Ref of 0 can name it; otherwise 0 means no
    // target.
    bool m_visitZeroExists = false;
    bool m_personZeroExists = false;

    std::optional<VisitRow> m_visit;
    std::optional<PersonRow> m_person;
    // Site name of the current visit, copied into each person that follows it.
    QString m_siteName;
    // Persons seen since the current visit started.
    int m_personCount = 0;

    // Names looked up by number; misses are cached as empty text too.
    QHash<int, QString> m_siteNames, m_personNames, m_activityNames;
    db::BulkStatement m_findVisit, m_findPerson;
    db::BulkStatement m_siteName_, m_personName, m_activityName;
    db::BulkStatement m_insertVisit, m_updateVisit, m_insertPerson, m_updatePerson;
    db::BulkStatement m_setRef;
};

app::Result<> PostingRun::loadRawRecords()
{
    QSqlQuery max(m_db);
    // The outer max over both tables gives the largest id of either; empty tables yield NULL, read
    // as 0.
    if (const app::Result<> done = run(max, QStringLiteral("SELECT max(a), max(b) FROM (SELECT max(SC_ID) AS a, 0 AS b"
                                                           " FROM MdeObj UNION ALL SELECT max(SC_ID), 0 FROM MdePJ)"));
        !done)
        return done;
    m_counter = max.next() ? max.value(0).toInt() : 0;
    if (const app::Result<> done = run(max, QStringLiteral("SELECT (SELECT count(*) FROM MdeObj WHERE SC_ID = 0),"
                                                           " (SELECT count(*) FROM MdePJ WHERE SC_ID = 0)"));
        !done)
        return done;
    if (max.next()) {
        m_visitZeroExists = max.value(0).toInt() > 0;
        m_personZeroExists = max.value(1).toInt() > 0;
    }

    QSqlQuery raw(m_db);
    raw.setForwardOnly(true);
    // Only tour type 9 records, in SC_ID order, which is the order visits, persons and activities
    // are paired in.
    if (const app::Result<> done = run(raw, QStringLiteral("SELECT SC_ID, SC_EntryType, SC_ObjNr, "
                                                           "SC_ObjID, SC_PersNr, SC_TaetigNr,"
                                                           " SC_TourDate, SC_StartTime, SC_EndTime, "
                                                           "SC_Dauer, SC_CalcMode, SC_State,"
                                                           " SC_ScannerID, SC_Ref FROM Scanimp WHERE "
                                                           "SC_TourType = 9 ORDER BY SC_ID"));
        !done)
        return done;
    while (raw.next()) {
        RawRow &row = m_raw.emplace_back();
        row.id = raw.value(0).toInt();
        row.entryType = raw.value(1).toInt();
        row.objNr = raw.value(2).toInt();
        row.objId = raw.value(3).toInt();
        row.persNr = raw.value(4).toInt();
        row.taetigNr = raw.value(5).toInt();
        row.tourDate = raw.value(6);
        row.start = raw.value(7);
        row.end = raw.value(8);
        row.dauer = raw.value(9).toDouble();
        row.calcMode = raw.value(10).toInt();
        row.state = raw.value(11).toInt();
        row.scannerId = raw.value(12).toInt();
        row.ref = raw.value(13).toInt();
    }
    return {};
}

app::Result<> PostingRun::refuseClosedMonths() const
{
    const app::Result<records::ClosedMonths> closed = records::ClosedMonths::read(m_db);
    if (!closed)
        return closed.error();
    QString refusal;
    QStringList lines;
    for (const RawRow &row : m_raw) {
        // An invalid month means the start lies in no closed month, so the record is skipped.
        const QDate month = closed.value().closedMonthOf(row.start);
        if (!month.isValid())
            continue;
        const QDateTime start = db::fromStorage(row.start, db::FieldType::DateTime).toDateTime();
        // The heading is built from the first offending record; each offending record adds a line
        // below it.
        if (refusal.isEmpty())
            refusal = records::texts::scansInClosedMonth(start.date(), month);
        lines << texts::closedMonthScanLine(row.id, start.toString(QStringLiteral("dd.MM.yyyy hh:mm")), row.objNr,
                                            row.persNr, row.taetigNr);
    }
    if (refusal.isEmpty())
        return {};
    // Heading and lines are joined with carriage returns.
    return app::failure(refusal + u'\r' + lines.join(u'\r'));
}

app::Result<> PostingRun::prepareStatements()
{
    // The statements in order; the first that fails ends the run.
    const std::pair<db::BulkStatement *, QString> statements[] = {
        {&m_findVisit, QStringLiteral("SELECT SC_EntryType, SC_Ref FROM MdeObj WHERE SC_ID = ?")},
        {&m_findPerson, QStringLiteral("SELECT SC_EntryType, SC_Ref FROM MdePJ WHERE SC_ID = ?")},
        {&m_siteName_, QStringLiteral("SELECT O_Match FROM Objekte WHERE O_Nr = ?")},
        {&m_personName, QStringLiteral("SELECT P_Match FROM Personal WHERE P_Nr = ?")},
        {&m_activityName, QStringLiteral("SELECT T_Match FROM Taetig WHERE T_Nr = ?")},
        {&m_insertVisit, QStringLiteral("INSERT INTO MdeObj (SC_ObjID, SC_ObjNr, SC_ObjBez, SC_TourDate, "
                                        "SC_StartTime, SC_EndTime, SC_Dauer,"
                                        " SC_DauerPers, SC_DauerJob, SC_CalcMode, SC_State, SC_ScannerID, "
                                        "SC_Ref,"
                                        " SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0)")},
        {&m_updateVisit, QStringLiteral("UPDATE MdeObj SET SC_ObjID = ?, SC_ObjNr = ?, SC_ObjBez "
                                        "= ?, SC_TourDate = ?, SC_StartTime = ?,"
                                        " SC_EndTime = ?, SC_Dauer = ?, SC_DauerPers = ?, "
                                        "SC_DauerJob = ?, SC_CalcMode = ?, SC_State = ?,"
                                        " SC_ScannerID = ?, SC_Ref = ? WHERE SC_ID = ?")},
        {&m_insertPerson, QStringLiteral("INSERT INTO MdePJ (SC_PersNr, SC_Persname, SC_ObjID, "
                                         "SC_ObjNr, SC_ObjBez, SC_TaetigID, SC_JobID,"
                                         " SC_TaetigNr, SC_TourDate, SC_StartPers, SC_EndPers, "
                                         "SC_DauerPers, SC_StartJob, SC_EndJob, SC_DauerJob,"
                                         " SC_TaetigText, SC_CalcMode, SC_State, SC_ScannerID, "
                                         "SC_Ref, SC_ID, SC_Seq, SC_EntryType, SC_TourID,"
                                         " SC_TourNr) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 2, 0, 0)")},
        {&m_updatePerson, QStringLiteral("UPDATE MdePJ SET SC_PersNr = ?, SC_Persname = ?, SC_ObjID = ?, "
                                         "SC_ObjNr = ?, SC_ObjBez = ?,"
                                         " SC_TaetigID = 0, SC_JobID = 0, SC_TaetigNr = ?, SC_TourDate = ?, "
                                         "SC_StartPers = ?, SC_EndPers = ?,"
                                         " SC_DauerPers = ?, SC_StartJob = ?, SC_EndJob = ?, SC_DauerJob = "
                                         "?, SC_TaetigText = ?, SC_CalcMode = ?,"
                                         " SC_State = ?, SC_ScannerID = ?, SC_Ref = ? WHERE SC_ID = ?")},
        {&m_setRef, QStringLiteral("UPDATE Scanimp SET SC_Ref = ? WHERE SC_ID = ?")},
    };
    // Preparing everything up front stops the run on a bad statement before any row is written.
    for (const auto &[statement, sql] : statements)
        if (const app::Result<> prepared = statement->prepare(m_db, sql); !prepared)
            return prepared;
    return {};
}

app::Result<std::optional<std::pair<int, int>>> PostingRun::existing(db::BulkStatement &find, bool zeroIdExists,
                                                                     int ref)
{
    // No query is made for a reference that cannot name a target.
    if (ref < 0 || (ref == 0 && !zeroIdExists))
        return std::optional<std::pair<int, int>>();
    if (const app::Result<> found = find.exec({ref}); !found)
        return found.error();
    // A reference whose target row is gone counts as no target, so a new row is made.
    if (!find.next())
        return std::optional<std::pair<int, int>>();
    return std::optional(std::pair<int, int>{find.value(0).toInt(), find.value(1).toInt()});
}

app::Result<QString> PostingRun::lookUp(QHash<int, QString> &cache, db::BulkStatement &query, int number)
{
    // Hits and misses both come from the cache, so each number is queried at most once per run.
    const auto cached = cache.constFind(number);
    if (cached != cache.constEnd())
        return *cached;
    if (const app::Result<> found = query.exec({number}); !found)
        return found.error();
    // An unknown number gives empty text, not an error.
    const QString name = query.next() ? query.value(0).toString() : QString();
    cache.insert(number, name);
    return name;
}

app::Result<QString> PostingRun::activityText(int taetigNr)
{
    // The two special activity numbers have fixed texts and are not looked up.
    if (taetigNr == kActivityPersonLeaves)
        return texts::personLeaves;
    if (taetigNr == kActivitySiteChange)
        return texts::siteChange;
    return lookUp(m_activityNames, m_activityName, taetigNr);
}

app::Result<> PostingRun::writeBack(const RawRow &raw, int ref)
{
    // Records in state 1 or 3 are deleted at the end of the run; their reference would be lost anyway.
    if (raw.state == StateOk || raw.state == StateBB || raw.ref == ref)
        return {};
    // Only a changed reference is written; a record already pointing at its target costs no
    // update.
    return m_setRef.exec({ref, raw.id});
}

app::Result<> PostingRun::flushVisit()
{
    if (!m_visit)
        return {};
    const VisitRow &v = *m_visit;
    const RawRow &r = *v.raw;
    // A visit with no persons takes its own duration as person hours: dauer 2.0 with no persons
    // gives 2.0, while persons of 1.5 and 1.0 give 2.5.
    const double dauerPers = m_personCount == 0 ? r.dauer : v.dauerPers;
    // A visit's SC_Ref is written as 0; v.id is the last bound value, matching SC_ID in both
    // statements.
    QVariantList values{r.objId,   r.objNr,    v.objBez,   r.tourDate, r.start,     r.end, r.dauer,
                        dauerPers, v.dauerJob, r.calcMode, r.state,    r.scannerId, 0,     v.id};
    // Only the insert takes SC_EntryType, bound after SC_ID.
    if (v.isNew)
        values << r.entryType;
    const app::Result<> written = (v.isNew ? m_insertVisit : m_updateVisit).exec(values);
    // The row is dropped even when the write fails; the run ends on that failure anyway.
    m_visit.reset();
    return written;
}

app::Result<> PostingRun::flushPerson()
{
    // A person already saved and unchanged since is not written twice.
    if (!m_person || m_person->written)
        return {};
    PersonRow &p = *m_person;
    const RawRow &r = *p.raw;
    // The person's own times and duration come from the raw record, the job fields from the last
    // merged activity.
    const QVariantList values{r.persNr,   p.persName, r.objId,     r.objNr,    p.objBez, p.taetigNr, r.tourDate,
                              r.start,    r.end,      r.dauer,     p.startJob, p.endJob, p.dauerJob, p.taetigText,
                              r.calcMode, r.state,    r.scannerId, p.ref,      p.id};
    if (const app::Result<> written = (p.isNew ? m_insertPerson : m_updatePerson).exec(values); !written)
        return written;
    // It stays the record saved last: an activity may still be merged into it.
    p.isNew = false;
    p.written = true;
    return {};
}

app::Result<> PostingRun::onVisit(const RawRow &raw)
{
    // The open person is saved first, then the visit it belonged to, before the new visit starts.
    if (const app::Result<> flushed = flushPerson(); !flushed)
        return flushed;
    if (const app::Result<> flushed = flushVisit(); !flushed)
        return flushed;
    const app::Result<QString> siteName = lookUp(m_siteNames, m_siteName_, raw.objNr);
    if (!siteName)
        return siteName.error();
    m_siteName = siteName.value();
    // The count restarts so flushVisit can tell whether this visit got any persons.
    m_personCount = 0;
    const app::Result<std::optional<std::pair<int, int>>> target = existing(m_findVisit, m_visitZeroExists, raw.ref);
    if (!target)
        return target.error();
    VisitRow visit;
    visit.raw = &raw;
    visit.objBez = m_siteName;
    // An existing target is updated under the raw record's SC_Ref; otherwise a new id is drawn.
    if (target.value()) {
        visit.id = raw.ref;
        visit.isNew = false;
    } else {
        visit.id = ++m_counter;
    }
    m_visit = visit;
    return writeBack(raw, visit.id);
}

app::Result<> PostingRun::onPerson(const RawRow &raw)
{
    // Only the previous person is saved; the visit stays open to gather this person's hours.
    if (const app::Result<> flushed = flushPerson(); !flushed)
        return flushed;
    const app::Result<QString> persName = lookUp(m_personNames, m_personName, raw.persNr);
    if (!persName)
        return persName.error();
    const app::Result<std::optional<std::pair<int, int>>> target = existing(m_findPerson, m_personZeroExists, raw.ref);
    if (!target)
        return target.error();
    PersonRow person;
    person.raw = &raw;
    person.persName = persName.value();
    person.objBez = m_siteName;
    person.startJob = raw.start;
    // Both job ends start at the presence start, with no job duration, until an activity sets
    // them.
    person.endJob = raw.start;
    // 0 when no visit precedes this person.
    const int currentVisit = m_visit ? m_visit->id : 0;
    if (const std::optional<std::pair<int, int>> &found = target.value()) {
        person.id = raw.ref;
        person.isNew = false;
        person.entryType = found->first;
        // An existing target keeps its own non-zero SC_Ref; only when it has none is the current
        // visit used.
        person.ref = found->second != 0 ? found->second : currentVisit;
    } else {
        person.id = ++m_counter;
        person.ref = currentVisit;
    }
    // A person seen before any visit adds to no visit's hours.
    if (m_visit)
        m_visit->dauerPers += raw.dauer;
    ++m_personCount;
    m_person = person;
    return writeBack(raw, person.id);
}

app::Result<> PostingRun::onActivity(const RawRow &raw)
{
    // An activity merges only into the current person when that one is a type-2 row of the same
    // person number; otherwise it is skipped and its SC_Ref is left as it was.
    if (!m_person || m_person->entryType != kPersonTimeEntryType || m_person->raw->persNr != raw.persNr)
        return {};
    const app::Result<QString> text = activityText(raw.taetigNr);
    if (!text)
        return text.error();
    PersonRow &person = *m_person;
    // Clearing written makes the next flush save the person again; having been saved, it is then
    // an update.
    person.written = false;
    // A second activity for the same person replaces the first in the row, while both durations
    // add to the visit.
    person.taetigNr = raw.taetigNr;
    person.startJob = raw.start;
    person.endJob = raw.end;
    person.dauerJob = raw.dauer;
    person.taetigText = text.value();
    if (m_visit)
        m_visit->dauerJob += raw.dauer;
    return writeBack(raw, person.id);
}

app::Result<> PostingRun::post(app::ProgressSink &progress)
{
    progress.setRange(0, m_raw.size());
    for (qsizetype i = 0; i < m_raw.size(); ++i) {
        const RawRow &raw = m_raw[i];
        app::Result<> done;
        // Records of any other entry type are passed over but still counted as handled.
        switch (raw.entryType) {
        case EntryVisit:
            done = onVisit(raw);
            break;
        case EntryPerson:
            done = onPerson(raw);
            break;
        case EntryActivity:
            done = onActivity(raw);
            break;
        default:
            break;
        }
        if (!done)
            return done;
        progress.setValue(i + 1);
    }
    // The last open person and visit are saved in the same order onVisit uses.
    if (const app::Result<> flushed = flushPerson(); !flushed)
        return flushed;
    if (const app::Result<> flushed = flushVisit(); !flushed)
        return flushed;
    progress.setValue(m_raw.size());
    return {};
}

app::Result<int> PostingRun::deletePosted()
{
    QSqlQuery remove(m_db);
    // Only state 1 and 3 records of tour type 9 are removed; others stay in Scanimp with their
    // SC_Ref set.
    if (!remove.exec(QStringLiteral("DELETE FROM Scanimp WHERE (SC_TourType = 9) "
                                    "AND ((SC_State = 1) OR (SC_State = 3))")))
        return app::failure(texts::deletePostedFailed + QLatin1Char('\n') + remove.lastError().text());
    // The driver reports -1 when it cannot count the affected rows.
    return remove.numRowsAffected();
}

} // namespace

app::Result<PostedCounts> postRawScanRecords(QSqlDatabase db, app::ProgressSink &progress)
{
    // Step failures get the common posting-failed heading; the closed-month refusal and the delete
    // failure carry their own text and pass through unchanged.
    const auto failed = [](const app::Result<> &step) {
        return app::failure(texts::postingFailed + QLatin1Char('\n') + step.errorText());
    };
    // Every step runs inside this transaction; each early return leaves it without a commit.
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return failed(begun);
    PostingRun posting(db);
    if (const app::Result<> loaded = posting.loadRawRecords(); !loaded)
        return failed(loaded);
    if (const app::Result<> open = posting.refuseClosedMonths(); !open)
        return open.error();
    if (const app::Result<> prepared = posting.prepareStatements(); !prepared)
        return failed(prepared);
    if (const app::Result<> posted = posting.post(progress); !posted)
        return failed(posted);
    const app::Result<int> deleted = posting.deletePosted();
    if (!deleted)
        return deleted.error();
    if (const app::Result<> committed = transaction.commit(); !committed)
        return failed(committed);
    // handled counts every loaded raw record, whatever its entry type.
    return PostedCounts{posting.rawCount(), deleted.value()};
}

} // namespace tekvora::posting
