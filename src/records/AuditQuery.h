#pragma once

#include "app/Result.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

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

// How the command line and the report "Änderungsprotokoll" name the filter's parts.
inline const QString kAuditFrom = QStringLiteral("from"); ///< TT.MM.JJJJ
inline const QString kAuditTo = QStringLiteral("to");
inline const QString kAuditStaff = QStringLiteral("staff");
inline const QString kAuditSite = QStringLiteral("site");
inline const QString kAuditUser = QStringLiteral("user");

/// The filter of named arguments (dates as TT.MM.JJJJ, numbers as text or numbers); refused with the German
/// reason for a missing or wrong date or a number that is none.
app::Result<AuditFilter> auditFilterOf(const QVariantMap &arguments);
/// What the filter keeps besides the period, as the report heads it: "Mitarbeiter 7, Objekt 3"; "alle Änderungen" for
/// none.
QString auditFilterText(const AuditFilter &filter);

/// The journal rows of the filter, oldest first (month closes and restores also under a staff or site filter), as one
/// statement of the program's dialect: when, who, from where, the record (table, key, its start, site and employee,
/// also for a record deleted since), field, old and new value, reason. The filter's values are quoted literals.
QString auditQuery(const AuditFilter &filter);

} // namespace tekvora::records
