#pragma once

#include "stats/StatsFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace tekvora::test {

/// The statistics of early December 2026 and one raw scan record, to correct by every path: visit 1
/// (1.5 h, one person record of 1.0 h), visit 2 of 0 h and visit 3 of 11 h.
class JournalFixture : public StatsFixture
{
public:
    JournalFixture()
    {
        createSchemaTables(db(), {QStringLiteral("Scanimp"), QStringLiteral("MdeTour")});
        const qint64 visit = addVisit(QStringLiteral("02.12.2026 08:00"), 1.5, 1, QStringLiteral("Haus"), 1.0, 1.0);
        addPerson(visit, QStringLiteral("02.12.2026 08:00"), 1.0, 1.0);
        addVisit(QStringLiteral("02.12.2026 12:00"), 0.0);
        addVisit(QStringLiteral("04.12.2026 06:00"), 11.0);
        QSqlQuery(db()).exec(QStringLiteral(
            "INSERT INTO Scanimp (SC_ID, SC_EntryType, SC_ObjNr, SC_PersNr, SC_TourType, SC_TourDate, SC_StartTime, "
            "SC_EndTime, SC_Dauer, SC_State, SC_Ref) VALUES (1, 1, 1, 0, 9, '2026-12-02 00:00:00', "
            "'2026-12-02 08:00:00', '2026-12-02 09:00:00', 1.0, 0, 0)"));
    }

    /// The master data the records name (site 1, activity 3 and the staff numbers) and an empty site plan, so that
    /// the month's exception list finds nothing critical unless a test plants it, and an empty company record for
    /// the reports.
    void addMasterData(const QList<int> &staff = {7})
    {
        createSchemaTables(db(), {QStringLiteral("Objekte"), QStringLiteral("Personal"), QStringLiteral("Taetig"),
                                  QStringLiteral("Firmen"), QStringLiteral("OTaetNeu"), QStringLiteral("AusfIV")});
        QSqlQuery q(db());
        q.exec(QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (1, 1, 'Haus')"));
        q.exec(QStringLiteral("INSERT INTO Taetig (T_ID, T_Nr, T_Match) VALUES (1, 3, 'Fenster')"));
        for (int number : staff)
            q.exec(QStringLiteral("INSERT INTO Personal (P_ID, P_Nr, P_Name1) VALUES (%1, %1, 'Müller')").arg(number));
    }

    /// Every record of the table, each as "field=value;..." in field order.
    QStringList dump(const QString &table) const
    {
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
        QStringList rows;
        while (q.next()) {
            QString row;
            for (int i = 0; i < q.record().count(); ++i)
                row += q.record().fieldName(i) + u'=' + q.value(i).toString() + u';';
            rows << row;
        }
        return rows;
    }

    /// The journal as "table key field old>new", sorted; empty when there is none.
    QStringList journal() const
    {
        QSqlQuery q(db());
        QStringList rows;
        if (!q.exec(QStringLiteral("SELECT KR_Tabelle, KR_Schluessel, KR_Feld, KR_Alt, KR_Neu FROM Korrektur")))
            return rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4>%5")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString());
        rows.sort();
        return rows;
    }

    /// What the journal holds for the whole record, new ("+") or deleted ("-"), one row per non-empty field.
    QStringList wholeRecord(QChar sign, const QString &table, qint64 key) const
    {
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE SC_ID = %2").arg(table).arg(key));
        QStringList rows;
        if (!q.next())
            return rows;
        for (int i = 0; i < q.record().count(); ++i) {
            const QString value = q.value(i).isNull() ? QString() : q.value(i).toString();
            if (value.isEmpty())
                continue;
            const QString field = q.record().fieldName(i);
            rows << QStringLiteral("%1 %2 %3 %4>%5")
                        .arg(table)
                        .arg(key)
                        .arg(field, sign == u'-' ? value : QString(), sign == u'+' ? value : QString());
        }
        return rows;
    }
};

} // namespace tekvora::test
