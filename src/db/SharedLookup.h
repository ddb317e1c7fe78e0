#pragma once

#include <QString>
#include <QStringList>

namespace tekvora::db {

/// Order and filter in which the program looks up one master table everywhere: the master-data
/// lists print in this order through this filter and the label sheets take their rows the same way.
class SharedLookup
{
public:
    /// `indexName` of the table's schema, empty for the primary key; `filter` in the program's
    /// dialect, empty for none.
    SharedLookup(QString table, QString indexName, QString filter = {});

    const QString &table() const { return m_table; }
    const QString &indexName() const { return m_indexName; }
    const QString &filter() const { return m_filter; }

    /// The fields of the current index, as an ORDER BY lists them.
    QStringList orderFields() const;
    /// "SELECT fields FROM table [WHERE (filter) [AND (condition)]] ORDER BY index fields" in the
    /// program's dialect; `condition` may hold "?" placeholders that the caller binds.
    QString selectStatement(const QString &fields, const QString &condition = {}) const;

private:
    QString m_table;
    QString m_indexName;
    QString m_filter;
};

/// "Personal.DB" in primary-key order, only active employees ("P_Aktiv='true'").
const SharedLookup &sharedStaff();
/// "Objekte.DB" by the site number (index "O_INr"), no filter.
const SharedLookup &sharedSites();
/// "Taetig.DB" by the activity number (index "I_TNr"), no filter.
const SharedLookup &sharedActivities();

} // namespace tekvora::db
