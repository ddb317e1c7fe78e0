/*
 * Edits the visit table MdeObj and its per-person table MdePJ, whose rows point to their visit
 * through SC_Ref, and journals each change through a records::CorrectionSession. Each public edit
 * checks its durations first, then runs its SQL inside a lambda handed to correct(), which passes
 * it the session; a failing step returns its error at once. Rows are read before a change and
 * again after it, and journalNow records the pair. Visits keep sums in SC_DauerPers and
 * SC_DauerJob, which person inserts, updates and deletes adjust by what they add, change or
 * remove.
 */
#include "stats/MdeEditor.h"

#include "app/Durations.h"
#include "db/Schema.h"
#include "db/ValueInput.h"
#include "stats/StatsStorage.h"
#include "stats/StatsTexts.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace tekvora::stats {

namespace {

// deleteLongVisits removes visits longer than this many hours.
constexpr double kLongVisitHours = 10.0;
constexpr double kMaxDurationHours = 100000.0;

const QString kVisits = QStringLiteral("MdeObj");
const QString kPersons = QStringLiteral("MdePJ");

app::Error storeError(const QSqlQuery &query)
{
    return app::failure(texts::storeFailed(query.lastError().text()));
}

// Accepts 0 to 100000 hours inclusive; NaN and infinities fail isfinite and never reach the store.
bool validDuration(double hours)
{
    return std::isfinite(hours) && hours >= 0.0 && hours <= kMaxDurationHours;
}

/// Runs a prepared statement with its values.
app::Result<> run(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    // Values bind by position, so their order must match the '?' in sql; a failed execution comes
    // back as storeFailed with the driver's text.
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return storeError(query);
    return {};
}

/// Journals a record's change from `before` to what the store holds now.
app::Result<> journalNow(records::CorrectionSession &session, const QString &table, const QVariant &key,
                         const QVariantMap &before)
{
    // The after state is read back from the store, not built from the bound values, so the journal
    // holds what was written. Inserts pass an empty map as before.
    const app::Result<QVariantMap> after = session.record(table, key);
    if (!after)
        return after.error();
    return session.journal(table, before, after.value());
}

/// The record as it is before the change; `goneText` when it is not there any more.
app::Result<QVariantMap> existing(records::CorrectionSession &session, const QString &table, qint64 id,
                                  const QString &goneText)
{
    // A failed read passes through as it is; a successful read with an empty map means the row is
    // gone and becomes goneText.
    app::Result<QVariantMap> found = session.record(table, id);
    if (found && found.value().isEmpty())
        return app::failure(goneText);
    return found;
}

/// Journals the records matching `where` and deletes them.
app::Result<> deleteJournaled(records::CorrectionSession &session, QSqlDatabase db, const QString &table,
                              const QString &where, const QVariantList &values)
{
    // Rows are read and journaled before the DELETE, because afterwards they could no longer be
    // read; if journaling fails, nothing is deleted. The same where and values serve both
    // statements.
    const app::Result<QList<QVariantMap>> going = session.records(table, where, values);
    if (!going)
        return going.error();
    if (app::Result<> journaled = session.journalDeleted(table, going.value()); !journaled)
        return journaled;
    return run(db, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where, values);
}

} // namespace

QDateTime endFromDuration(const QDateTime &start, double hours)
{
    // An invalid start gives an invalid end. The minutes are cast to qint64 before being
    // multiplied by 60 seconds, so any fraction of a minute is dropped and the end falls whole
    // minutes after the start.
    if (!start.isValid())
        return {};
    return start.addSecs(qint64(app::hoursToMinutes(hours)) * 60);
}

db::SqlFilter editVisitsFilter(const StatsPeriod &period)
{
    // Both ends of the period are inclusive. deleteLongVisits reuses this condition, so it acts on
    // the visits the edit list shows.
    return {QStringLiteral("(SC_StartTime >= ?) AND (SC_StartTime <= ?)"),
            {storedDateTime(period.from()), storedDateTime(period.until())}};
}

db::SqlFilter editPersonsFilter(const QVariant &tourDate, const QVariant &tourId, const QVariant &objNr)
{
    // Persons are matched by tour date, tour and object number, not by SC_Ref, so a list can show
    // a person under another visit with the same three values.
    return {QStringLiteral("SC_TourDate = ? AND SC_TourID = ? AND SC_ObjNr = ?"), {tourDate, tourId, objNr}};
}

MdeEditor::MdeEditor(QSqlDatabase db, records::CorrectionOrigin origin)
    : m_db(std::move(db)), m_origin(std::move(origin))
{
}

app::Result<qint64> MdeEditor::insertVisit(const QDateTime &start, const VisitValues &values)
{
    // Checked before correct(), so bad input opens no session.
    if (!validDuration(values.dauer))
        return app::failure(texts::durationOutOfRange);
    return correct([&](records::CorrectionSession &session) -> app::Result<qint64> {
        QSqlQuery query(m_db);
        // The next id is one above the largest present, or 1 on an empty table.
        if (!query.exec(QStringLiteral("SELECT COALESCE(MAX(SC_ID), 0) + 1 FROM MdeObj")) || !query.next())
            return storeError(query);
        const qint64 id = query.value(0).toLongLong();
        // The tour date is midnight of the start's day and the end is the start plus the duration.
        // The person sums start at 0 because the visit has no persons yet.
        if (app::Result<> added =
                run(m_db,
                    QStringLiteral("INSERT INTO MdeObj (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, "
                                   "SC_ObjID, SC_ObjBez, SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, "
                                   "SC_DauerPers, SC_DauerJob, SC_CalcMode, SC_State, SC_ScannerID, SC_Ref) "
                                   "VALUES (?, 0, 1, 0, 0, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)"),
                    {id, values.objNr, values.objBez, storedDateTime(start.date().startOfDay()), storedDateTime(start),
                     storedDateTime(endFromDuration(start, values.dauer)), values.dauer});
            !added)
            return added.error();
        // An empty before map journals the row as new.
        if (app::Result<> journaled = journalNow(session, kVisits, id, {}); !journaled)
            return journaled.error();
        return id;
    });
}

app::Result<> MdeEditor::updateVisit(qint64 visitId, const VisitValues &values)
{
    if (!validDuration(values.dauer))
        return app::failure(texts::durationOutOfRange);
    return correct([&](records::CorrectionSession &session) -> app::Result<> {
        const app::Result<QVariantMap> before = existing(session, kVisits, visitId, texts::visitGone);
        if (!before)
            return before.error();
        // The stored start is kept and only the end is recomputed; the person sums are not
        // touched.
        const QDateTime start = dateTimeFromStored(before.value().value(QStringLiteral("SC_StartTime")));
        if (app::Result<> updated = run(m_db,
                                        QStringLiteral("UPDATE MdeObj SET SC_ObjNr = ?, SC_ObjBez = ?, SC_Dauer = ?, "
                                                       "SC_EndTime = ? WHERE SC_ID = ?"),
                                        {values.objNr, values.objBez, values.dauer,
                                         storedDateTime(endFromDuration(start, values.dauer)), visitId});
            !updated)
            return updated;
        return journalNow(session, kVisits, visitId, before.value());
    });
}

app::Result<> MdeEditor::deleteVisit(qint64 visitId)
{
    return correct([&](records::CorrectionSession &session) -> app::Result<> {
        // Persons go first, found through SC_Ref, so none is left pointing at a deleted visit, and
        // both deletions are journaled. A visit that is not there matches no rows in either
        // statement.
        if (app::Result<> persons = deleteJournaled(session, m_db, kPersons, QStringLiteral("SC_Ref = ?"), {visitId});
            !persons)
            return persons;
        return deleteJournaled(session, m_db, kVisits, QStringLiteral("SC_ID = ?"), {visitId});
    });
}

app::Result<qint64> MdeEditor::insertPerson(qint64 visitId, const PersonValues &values)
{
    if (!validDuration(values.dauerPers) || !validDuration(values.dauerJob))
        return app::failure(texts::durationOutOfRange);
    return correct([&](records::CorrectionSession &session) -> app::Result<qint64> {
        // The visit must exist. Its tour, object and tour-date values are copied into the person
        // row, and both person and job start at the visit's start.
        const app::Result<QVariantMap> visit = existing(session, kVisits, visitId, texts::visitGone);
        if (!visit)
            return visit.error();
        const QVariantMap &v = visit.value();
        const QDateTime start = dateTimeFromStored(v.value(QStringLiteral("SC_StartTime")));

        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("SELECT COALESCE(MAX(SC_ID), 0) + 1 FROM MdePJ")) || !query.next())
            return storeError(query);
        const qint64 id = query.value(0).toLongLong();
        if (app::Result<> added =
                run(m_db,
                    QStringLiteral(
                        "INSERT INTO MdePJ (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, "
                        "SC_ObjBez, SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigID, SC_JobID, SC_TaetigText, "
                        "SC_TourDate, SC_StartPers, SC_EndPers, SC_DauerPers, SC_StartJob, SC_EndJob, SC_DauerJob, "
                        "SC_CalcMode, SC_State, SC_ScannerID, SC_Ref) "
                        "VALUES (?, 0, 3, ?, 0, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
                    {id, v.value(QStringLiteral("SC_TourID")), v.value(QStringLiteral("SC_ObjNr")),
                     v.value(QStringLiteral("SC_ObjID")), v.value(QStringLiteral("SC_ObjBez")), values.persNr,
                     values.persName, values.taetigNr, values.taetigText, v.value(QStringLiteral("SC_TourDate")),
                     storedDateTime(start), storedDateTime(endFromDuration(start, values.dauerPers)), values.dauerPers,
                     storedDateTime(start), storedDateTime(endFromDuration(start, values.dauerJob)), values.dauerJob,
                     visitId});
            !added)
            return added.error();
        // Adds the new durations to the visit's sums; for example, sums of 2.0 and 1.0 plus 0.5
        // and 0.5 become 2.5 and 1.5.
        if (app::Result<> totals = run(m_db,
                                       QStringLiteral("UPDATE MdeObj SET SC_DauerPers = SC_DauerPers + ?, "
                                                      "SC_DauerJob = SC_DauerJob + ? WHERE SC_ID = ?"),
                                       {values.dauerPers, values.dauerJob, visitId});
            !totals)
            return totals.error();
        if (app::Result<> journaled = journalNow(session, kPersons, id, {}); !journaled)
            return journaled.error();
        // v was read before the sums changed, so the visit's journal entry shows them rising.
        if (app::Result<> journaled = journalNow(session, kVisits, visitId, v); !journaled)
            return journaled.error();
        return id;
    });
}

app::Result<> MdeEditor::updatePerson(qint64 personId, const PersonValues &values)
{
    if (!validDuration(values.dauerPers) || !validDuration(values.dauerJob))
        return app::failure(texts::durationOutOfRange);
    return correct([&](records::CorrectionSession &session) -> app::Result<> {
        const app::Result<QVariantMap> before = existing(session, kPersons, personId, texts::staffEntryGone);
        if (!before)
            return before.error();
        const QVariantMap &p = before.value();
        // The start times come from the person's own row, so only the end times move with the new
        // durations.
        const QDateTime startPers = dateTimeFromStored(p.value(QStringLiteral("SC_StartPers")));
        const QDateTime startJob = dateTimeFromStored(p.value(QStringLiteral("SC_StartJob")));
        const qint64 visitId = p.value(QStringLiteral("SC_Ref")).toLongLong();
        // The record's own visit carries its time, also when the list shows it under another visit.
        const app::Result<QVariantMap> visit = session.record(kVisits, visitId);
        if (!visit)
            return visit.error();

        if (app::Result<> updated =
                run(m_db,
                    QStringLiteral("UPDATE MdePJ SET SC_PersNr = ?, SC_Persname = ?, SC_TaetigNr = ?, "
                                   "SC_TaetigText = ?, SC_DauerPers = ?, SC_EndPers = ?, SC_DauerJob = ?, "
                                   "SC_EndJob = ? WHERE SC_ID = ?"),
                    {values.persNr, values.persName, values.taetigNr, values.taetigText, values.dauerPers,
                     storedDateTime(endFromDuration(startPers, values.dauerPers)), values.dauerJob,
                     storedDateTime(endFromDuration(startJob, values.dauerJob)), personId});
            !updated)
            return updated;
        // The sums change by the difference from the old durations: an old SC_DauerPers of 2.0
        // edited to 3.5 adds 1.5, and one edited to 1.0 adds -1.0.
        if (app::Result<> totals = run(m_db,
                                       QStringLiteral("UPDATE MdeObj SET SC_DauerPers = SC_DauerPers + ?, "
                                                      "SC_DauerJob = SC_DauerJob + ? WHERE SC_ID = ?"),
                                       {values.dauerPers - p.value(QStringLiteral("SC_DauerPers")).toDouble(),
                                        values.dauerJob - p.value(QStringLiteral("SC_DauerJob")).toDouble(), visitId});
            !totals)
            return totals;
        if (app::Result<> journaled = journalNow(session, kPersons, personId, p); !journaled)
            return journaled;
        return visit.value().isEmpty() ? app::Result<>() : journalNow(session, kVisits, visitId, visit.value());
    });
}

app::Result<> MdeEditor::deletePerson(qint64 personId)
{
    return correct([&](records::CorrectionSession &session) -> app::Result<> {
        const app::Result<QVariantMap> before = session.record(kPersons, personId);
        if (!before)
            return before.error();
        // A person that is already gone counts as deleted, and the call succeeds with nothing
        // journaled.
        if (before.value().isEmpty())
            return {};
        const QVariantMap &p = before.value();
        const qint64 visitId = p.value(QStringLiteral("SC_Ref")).toLongLong();
        const app::Result<QVariantMap> visit = session.record(kVisits, visitId);
        if (!visit)
            return visit.error();
        // The deletion is journaled from the row read above, before the DELETE runs.
        if (app::Result<> journaled = session.journalDeleted(kPersons, {p}); !journaled)
            return journaled;
        if (app::Result<> deleted = run(m_db, QStringLiteral("DELETE FROM MdePJ WHERE SC_ID = ?"), {personId});
            !deleted)
            return deleted;
        // Its durations are subtracted from the visit it refers to, the reverse of insertPerson.
        if (app::Result<> totals = run(m_db,
                                       QStringLiteral("UPDATE MdeObj SET SC_DauerPers = SC_DauerPers - ?, "
                                                      "SC_DauerJob = SC_DauerJob - ? WHERE SC_ID = ?"),
                                       {p.value(QStringLiteral("SC_DauerPers")).toDouble(),
                                        p.value(QStringLiteral("SC_DauerJob")).toDouble(), visitId});
            !totals)
            return totals;
        return visit.value().isEmpty() ? app::Result<>() : journalNow(session, kVisits, visitId, visit.value());
    });
}

app::Result<> MdeEditor::correctField(const QString &table, qint64 id, const QString &field, const QString &text)
{
    // Table names match case-insensitively; field names must match the list exactly, because
    // indexOf compares case-sensitively.
    const bool visit = table.compare(kVisits, Qt::CaseInsensitive) == 0;
    if (!visit && table.compare(kPersons, Qt::CaseInsensitive) != 0)
        return app::failure(texts::correctableTables);
    // Only these names and the two table constants are put into the SQL text below; the caller's
    // strings serve only for lookup.
    const QStringList fields =
        visit ? QStringList{"SC_ObjNr", "SC_ObjBez", "SC_Dauer"}
              : QStringList{"SC_PersNr", "SC_Persname", "SC_TaetigNr", "SC_TaetigText", "SC_DauerPers", "SC_DauerJob"};
    const qsizetype which = fields.indexOf(field);
    if (which < 0)
        return app::failure(texts::correctableFields(fields));
    QSqlQuery query(m_db);
    // All correctable fields are read so that the update below writes them back unchanged, except
    // the one being corrected.
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE SC_ID = ?").arg(fields.join(u','), visit ? kVisits : kPersons));
    query.addBindValue(id);
    if (!query.exec())
        return storeError(query);
    if (!query.next())
        return app::failure(visit ? texts::visitGone : texts::staffEntryGone);
    QVariantList values;
    for (int i = 0; i < fields.size(); ++i)
        values << query.value(i);
    // Fields starting with SC_Dauer are durations typed as hours; the rest are converted by the
    // schema's definition of the field.
    if (field.startsWith(QLatin1String("SC_Dauer"))) {
        const app::Result<double> hours = app::hoursFromInput(text);
        if (!hours)
            return hours.error();
        values[which] = hours.value();
    } else {
        const app::Result<QVariant> value = db::valueFromInput(text, *db::tableDef(table)->field(field));
        if (!value)
            return value.error();
        values[which] = value.value();
    }
    if (visit)
        return updateVisit(id, {values.at(0).toInt(), values.at(1).toString(), values.at(2).toDouble()});
    return updatePerson(id, {values.at(0).toInt(), values.at(1).toString(), values.at(2).toInt(),
                             values.at(3).toString(), values.at(4).toDouble(), values.at(5).toDouble()});
}

app::Result<> MdeEditor::deleteZeroEntries(const StatsPeriod &period)
{
    // The period is half-open here: a start equal to until is excluded.
    const QVariantList range{storedDateTime(period.from()), storedDateTime(period.until())};
    return correct([&](records::CorrectionSession &session) -> app::Result<> {
        // Zero visits and zero persons are chosen separately; a person goes only when both its
        // durations are 0 and its SC_StartPers lies in the period. Such persons leave the visit
        // sums as they are, since they would subtract nothing.
        if (app::Result<> visits = deleteJournaled(
                session, m_db, kVisits,
                QStringLiteral("(SC_StartTime >= ?) AND (SC_StartTime < ?) AND (SC_Dauer = 0.0)"), range);
            !visits)
            return visits;
        return deleteJournaled(session, m_db, kPersons,
                               QStringLiteral("(SC_StartPers >= ?) AND (SC_StartPers < ?) "
                                              "AND (SC_DauerPers = 0.0) AND (SC_DauerJob = 0.0)"),
                               range);
    });
}

app::Result<int> MdeEditor::deleteLongVisits(const StatsPeriod &period)
{
    const db::SqlFilter listed = editVisitsFilter(period);
    // Appending keeps the placeholder order: the two period bounds, then 10 hours.
    const QString longVisit = listed.where + QStringLiteral(" AND (SC_Dauer > ?)");
    const QVariantList values = listed.values + QVariantList{kLongVisitHours};
    return correct([&](records::CorrectionSession &session) -> app::Result<int> {
        // The visits are read first only to count them; the count is returned after both
        // deletions.
        const app::Result<QList<QVariantMap>> visits = session.records(kVisits, longVisit, values);
        if (!visits)
            return visits.error();
        // Persons go before visits because the subquery finds them through MdeObj rows that must
        // still exist; the same values fill the same placeholders inside the subquery.
        if (app::Result<> persons = deleteJournaled(
                session, m_db, kPersons,
                QStringLiteral("SC_Ref IN (SELECT SC_ID FROM MdeObj WHERE ") + longVisit + u')', values);
            !persons)
            return persons.error();
        if (app::Result<> deleted = deleteJournaled(session, m_db, kVisits, longVisit, values); !deleted)
            return deleted.error();
        return int(visits.value().size());
    });
}

} // namespace tekvora::stats
