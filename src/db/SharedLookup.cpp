/*
 * Builds the SELECT text for one master table. orderFields looks the named index up in the schema.
 * selectStatement puts the stored filter and an optional caller condition each in parentheses,
 * joins them with AND and orders by the index fields plus rowid. Three function-local statics give
 * the program one shared lookup each for staff, sites and activities, built on their first call.
 */
#include "db/SharedLookup.h"

#include "db/Schema.h"

namespace tekvora::db {

SharedLookup::SharedLookup(QString table, QString indexName, QString filter)
    : m_table(std::move(table)), m_indexName(std::move(indexName)), m_filter(std::move(filter))
{
}

QStringList SharedLookup::orderFields() const
{
    const std::optional<TableDef> def = tableDef(m_table);
    const IndexDef *index = def ? def->index(m_indexName) : nullptr;
    // When the table or the index is not found, the list is empty and selectStatement orders by
    // rowid alone.
    if (!index)
        return {};
    QStringList fields = index->fields;
    // A case-insensitive index adds COLLATE NOCASE to string fields only, so a string field f
    // becomes "f COLLATE NOCASE".
    if (index->options.testFlag(IndexOption::CaseInsensitive))
        for (QString &field : fields)
            if (const FieldDef *f = def->field(field); f && f->type == FieldType::String)
                field += QStringLiteral(" COLLATE NOCASE");
    return fields;
}

QString SharedLookup::selectStatement(const QString &fields, const QString &condition) const
{
    QStringList conditions;
    if (!m_filter.isEmpty())
        conditions << u'(' + m_filter + u')';
    if (!condition.isEmpty())
        conditions << u'(' + condition + u')';
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(fields, m_table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Rows equal in the index keep the order of entry, as the cursors show them.
    return sql + QStringLiteral(" ORDER BY ") + (orderFields() << QStringLiteral("rowid")).join(QStringLiteral(", "));
}

const SharedLookup &sharedStaff()
{
    static const SharedLookup staff(QStringLiteral("Personal.DB"), QString(), QStringLiteral("P_Aktiv='true'"));
    return staff;
}

const SharedLookup &sharedSites()
{
    static const SharedLookup sites(QStringLiteral("Objekte.DB"), QStringLiteral("O_INr"));
    return sites;
}

const SharedLookup &sharedActivities()
{
    static const SharedLookup activities(QStringLiteral("Taetig.DB"), QStringLiteral("I_TNr"));
    return activities;
}

} // namespace tekvora::db
