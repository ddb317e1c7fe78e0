/*
 * Reads the client name from the first Firmen row in F_ID order. A table without rows gives an
 * empty string, and a failing query gives nullopt.
 */
#include "db/ClientName.h"

#include <QSqlQuery>

namespace tekvora::db {

std::optional<QString> readClientName(QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT F_NameIntern FROM Firmen ORDER BY F_ID")))
        return std::nullopt;
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

} // namespace tekvora::db
