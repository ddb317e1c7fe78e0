#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tekvora::records {

/// Which journal rows "Änderungsprotokoll" shows: a period of change days, optionally one employee, one
/// site or one user.
struct AuditFilter
{
    QDate from;
    QDate to;
    std::optional<int> staff;
    std::optional<int> site;
    QString user;
};

/// The journal rows of the filter, oldest first, as one statement of the program's dialect: when, who,
/// from where, the record (table, key, its start, site and employee, also for a record deleted since),
/// field, old and new value, reason. The filter's values are quoted literals.
QString auditQuery(const AuditFilter &filter);

} // namespace tekvora::records
