/*
 * Prefers the driver's own error text and falls back to Qt's full error text when that is empty.
 */
#include "db/QueryError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::db {

QString queryErrorText(const QSqlQuery &query)
{
    const QString message = query.lastError().databaseText();
    return message.isEmpty() ? query.lastError().text() : message;
}

} // namespace tekvora::db
