/*
 * Reports whether a client's store has no rows in Objekte and Personal combined, using one summed
 * count query.
 */
#include "masterdata/ClientContent.h"

#include <QSqlQuery>

namespace tekvora::masterdata {

bool isNewClient(QSqlDatabase db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT (SELECT count(*) FROM Objekte) + (SELECT count(*) FROM Personal)"))
           && query.next() && query.value(0).toLongLong() == 0;
}

} // namespace tekvora::masterdata
