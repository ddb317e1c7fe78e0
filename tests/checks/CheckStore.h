#pragma once

#include "stats/StatsFixture.h"

#include <QSqlError>

namespace tekvora::test {

/// A client store with the master data of the rule tables: staff 1001 "Müller, Anna" and 1002 "Schmidt, Bernd"
/// (a mini-job), sites 1004 and 1007, activity 3; posted records go in through the statistics fixture.
class CheckStore : public StatsFixture
{
public:
    CheckStore() : StatsFixture(Store::WholeClient)
    {
        for (const char *sql :
             {"INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (1, 1004, 'Rathaus'), (2, 1007, 'Schule')",
              "INSERT INTO Taetig (T_ID, T_Nr, T_Match) VALUES (1, 3, 'Fenster putzen')",
              "INSERT INTO Personal (P_ID, P_Nr, P_Name1, P_Vorname, P_Anstellart) VALUES "
              "(1, 1001, 'Müller', 'Anna', 'Vollzeit'), (2, 1002, 'Schmidt', 'Bernd', 'Minijob')"}) {
            QSqlQuery query(db());
            if (!query.exec(QString::fromUtf8(sql)))
                qFatal("CheckStore: %s", qPrintable(query.lastError().text()));
        }
    }

    /// A visit with one person record of `persNr` from `start` for `hours`.
    qint64 addWork(int persNr, const QString &start, double hours, int objNr = 1004)
    {
        const qint64 visit = addVisit(start, hours, objNr);
        return addPerson(visit, start, hours, 0.0, persNr, objNr);
    }

    /// December 2020 with a record of 1001 on the 3rd whose end went missing and a working day of 10:30 hours of
    /// 1002 on the 8th; returns the record without end.
    qint64 addFaultyDecember()
    {
        const qint64 open = addWork(1001, "03.12.2020 06:10", 1.0);
        QSqlQuery query(db());
        if (!query.exec(QStringLiteral("UPDATE MdePJ SET SC_EndPers = NULL WHERE SC_ID = %1").arg(open)))
            qFatal("CheckStore: %s", qPrintable(query.lastError().text()));
        addWork(1002, "08.12.2020 06:00", 5.0);
        addWork(1002, "08.12.2020 12:00", 5.5, 1007);
        return open;
    }
};

} // namespace tekvora::test
