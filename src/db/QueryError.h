#pragma once

#include <QString>

class QSqlQuery;

namespace tekvora::db {

/// The store's own words for why a statement failed, else Qt's.
QString queryErrorText(const QSqlQuery &query);

} // namespace tekvora::db
