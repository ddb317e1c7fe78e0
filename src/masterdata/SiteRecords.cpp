/*
 * Reads and writes site-related rows with prepared statements whose values are bound by position.
 * It covers new site-activity defaults, copying one site's planned activities to another, the
 * all-sites selection mark and an activity's long text. Failures come back as the database's error
 * text, except in activityLongText, which gives an empty string.
 */
#include "masterdata/SiteRecords.h"

#include "db/Numbers.h"
#include "db/StorageValue.h"
#include "db/SqlTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tekvora::masterdata {

namespace {

// Binds the values in order to the ? placeholders; a failing prepare only shows when the caller
// executes the query.
QSqlQuery prepared(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query;
}

app::Result<void> run(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = prepared(db, sql, values);
    if (!query.exec())
        return app::failure(query.lastError().text());
    return {};
}

// Builds "INSERT INTO table (a,b) VALUES (?,?)" from the map's keys in the map's key order, and
// passes each value through db::toStorage; the table and column names go into the text unquoted.
app::Result<void> insertRow(QSqlDatabase db, const QString &table, const QVariantMap &values)
{
    QStringList names;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names.append(it.key());
        binds.append(db::toStorage(it.value()));
    }
    return run(db,
               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
               binds);
}

} // namespace

QVariantMap newSiteActivityValues(int siteId, int siteNr, const QDate &today, QSqlDatabase db)
{
    // TS_ID is taken from db::nextKey once, so a caller inserting several rows must count up from
    // it, as copySiteActivities does.
    QVariantMap values{{QStringLiteral("TS_ID"), db::nextKey(QStringLiteral("OTaetNeu"), QStringLiteral("TS_ID"), db)},
                       {QStringLiteral("TS_ObjID"), siteId},
                       {QStringLiteral("TS_Objekt"), siteNr},
                       {QStringLiteral("TS_Modus"), 1},
                       {QStringLiteral("TS_StartDatum"), today},
                       {QStringLiteral("TS_AktuellBis"), today},
                       {QStringLiteral("TS_Param"), QString()},
                       {QStringLiteral("TS_Dauer"), 0.0},
                       {QStringLiteral("TS_EkPreis"), 0.0},
                       {QStringLiteral("TS_VkPreis"), 0.0}};
    // These six columns start at integer 0, unlike the double 0.0 of the duration and prices.
    for (const char *zero : {"TS_Taetigkeit", "TS_OldTaetigNr", "TS_TeamNr", "TS_OldTeamNr", "TS_Func", "TS_Menge"})
        values.insert(QString::fromLatin1(zero), 0);
    return values;
}

app::Result<int> copySiteActivities(int sourceSiteId, int targetSiteId, int targetSiteNr, const QDate &today,
                                    QSqlDatabase db)
{
    // Every error return below happens before commit.
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return begun.error();
    QSqlQuery source = prepared(db,
                                QStringLiteral("SELECT TS_Taetigkeit, TS_StartDatum, TS_Modus, TS_Wtag, TS_Dauer "
                                               "FROM OTaetNeu WHERE TS_ObjID = ? ORDER BY TS_ID"),
                                {sourceSiteId});
    // The source rows are read in full and the query finished before any insert, so no reading
    // statement is open on OTaetNeu while rows are written to it.
    source.setForwardOnly(true);
    if (!source.exec())
        return app::failure(source.lastError().text());
    QList<QSqlRecord> rows;
    while (source.next())
        rows.append(source.record());
    source.finish();

    QVariantMap row = newSiteActivityValues(targetSiteId, targetSiteNr, today, db);
    // Keys count up from the key a single new row would get: with 41 and three source rows, the
    // copies get 41, 42 and 43. The columns not copied (TS_Param, prices, zero numbers) are the
    // same in every copy.
    int key = row.value(QStringLiteral("TS_ID")).toInt();
    for (const QSqlRecord &from : rows) {
        row.insert(QStringLiteral("TS_ID"), key++);
        // Stored values are copied as they lie; the dates are already in storage form.
        row.insert(QStringLiteral("TS_Taetigkeit"), from.value(0));
        row.insert(QStringLiteral("TS_StartDatum"), from.value(1));
        // An empty interval in the source becomes 1, the default of a new row.
        row.insert(QStringLiteral("TS_Modus"), from.isNull(2) ? QVariant(1) : from.value(2));
        row.insert(QStringLiteral("TS_Wtag"), from.value(3));
        row.insert(QStringLiteral("TS_Dauer"), from.value(4));
        if (const app::Result<void> done = insertRow(db, QStringLiteral("OTaetNeu"), row); !done)
            return done.error();
    }
    if (const app::Result<> committed = transaction.commit(); !committed)
        return committed.error();
    // Gives 0 when the source site has no activities; the empty transaction is still committed.
    return int(rows.size());
}

app::Result<void> setAllSitesSelected(bool selected, QSqlDatabase db)
{
    // There is no WHERE clause, so every row of Objekte gets 1 or 0.
    return run(db, QStringLiteral("UPDATE Objekte SET O_Selected = ?"), {selected ? 1 : 0});
}

QString activityLongText(int activityNr, QSqlDatabase db)
{
    QSqlQuery query = prepared(db, QStringLiteral("SELECT T_TextTour FROM Taetig WHERE T_Nr = ?"), {activityNr});
    // A failed query and an unknown number both give an empty string; if several rows share the
    // number, the first one returned is used.
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toString();
}

} // namespace tekvora::masterdata
