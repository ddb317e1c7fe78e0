/*
 * Wraps a TempDatabase with helpers that insert sites, per-site activity rows and activities
 * through positional bind values. Two readers return results as a single integer or a list of
 * integers. Every helper goes through exec, which binds in order and only logs a warning on
 * failure. A bad statement therefore does not stop the test; it shows up later as a missing row or
 * an unexpected value. count and column depend on exec handing back the executed query still
 * positioned before its first row.
 */
#pragma once

#include "support/TempDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariantList>

namespace tekvora::test {

/// A fresh store with helpers to put sites and their activities in and read them back.
class SiteFixture
{
public:
    TempDatabase store;

    // Returns the query even after a failed prepare or exec. Callers then read no rows, so count
    // yields -1 and column an empty list.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(store.database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return query;
    }

    /// A site with O_ID = id; active as given (null: empty field).
    void addSite(int id, int nr, const QString &match, const QVariant &active = true)
    {
        // The name is always "Name " followed by match, and O_Selected starts at 0. A true or
        // false active becomes 1 or 0, so addSite(1, 10, "A", false) stores O_Aktiv 0.
        exec(QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Name1, O_Aktiv, O_Selected) "
                            "VALUES (?, ?, ?, ?, ?, 0)"),
             {id, nr, match, QStringLiteral("Name ") + match,
              active.isNull() ? QVariant() : QVariant(active.toBool() ? 1 : 0)});
    }

    void addActivityRow(int id, int siteId, int activityNr, const QVariant &modus = 1,
                        const QString &startDate = QStringLiteral("2026-03-01"))
    {
        // TS_Objekt is derived as siteId * 10, so site 3 gives 30. The section, the TS_Wtag string
        // and the duration 12.5 are the same in every row.
        exec(QStringLiteral("INSERT INTO OTaetNeu (TS_ID, TS_ObjID, TS_Objekt, TS_Abschnitt, TS_Taetigkeit, TS_Modus, "
                            "TS_StartDatum, TS_Wtag, TS_Dauer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, siteId, siteId * 10, QStringLiteral("EG"), activityNr, modus, startDate, QStringLiteral("1010100"),
              12.5});
    }

    void addActivity(int id, int nr, const QString &name, const QString &longText = {})
    {
        exec(QStringLiteral("INSERT INTO Taetig (T_ID, T_Nr, T_Match, T_TextTour) VALUES (?, ?, ?, ?)"),
             {id, nr, name, longText});
    }

    int count(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query = exec(sql, values);
        // Reads only the first column of the first row, or -1 when there is none.
        return query.next() ? query.value(0).toInt() : -1;
    }

    QList<int> column(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query = exec(sql, values);
        QList<int> result;
        // Each row's first column is converted with toInt, so a NULL or non-numeric value appears
        // as 0.
        while (query.next())
            result.append(query.value(0).toInt());
        return result;
    }
};

} // namespace tekvora::test
