/*
 * Turns an editor's chosen form type into the argument map its report takes, or nullopt for a type
 * that editor does not print. Only the site editor passes values. The index name the site list
 * needs is looked up in the schema's definition of Objekte.
 */
#include "masterdata/EditorPrints.h"

#include "db/Schema.h"

namespace tekvora::masterdata {

std::optional<QVariantMap> sitePrintArguments(int formType, int filterMode, const QString &indexName, int siteNumber)
{
    // The site list and site labels take the filter mode, and the site list also takes the index
    // name. The per-site types take the current site's number, and 16100 takes nothing.
    switch (formType) {
    case 15000:
        return QVariantMap{{QStringLiteral("mode"), filterMode}, {QStringLiteral("index"), indexName}};
    case 15300:
        return QVariantMap{{QStringLiteral("mode"), filterMode}};
    case 16000:
    case 16200:
    case 16300:
        return QVariantMap{{QStringLiteral("site"), siteNumber}};
    case 16100:
        return QVariantMap{};
    default:
        return std::nullopt;
    }
}

QString siteIndexOfField(const QString &field)
{
    // The primary index is skipped, and only an index's first field is compared, ignoring case, so
    // a field that comes second in an index never selects it.
    if (const std::optional<db::TableDef> sites = db::tableDef(QStringLiteral("Objekte")))
        for (const db::IndexDef &index : sites->indexes)
            if (!index.isPrimary() && index.fields.value(0).compare(field, Qt::CaseInsensitive) == 0)
                return index.name;
    // Also returned when the schema has no definition for Objekte.
    return QStringLiteral("O_INr");
}

std::optional<QVariantMap> staffPrintArguments(int formType)
{
    return formType == 20000 || formType == 20100 ? std::optional(QVariantMap{}) : std::nullopt;
}

std::optional<QVariantMap> activityPrintArguments(int formType)
{
    return formType == 21000 || formType == 21100 ? std::optional(QVariantMap{}) : std::nullopt;
}
std::optional<QVariantMap> companyPrintArguments(int formType)
{
    return formType == 38000 ? std::optional(QVariantMap{}) : std::nullopt;
}

std::optional<QVariantMap> bankPrintArguments(int formType)
{
    return formType == 45000 ? std::optional(QVariantMap{}) : std::nullopt;
}

} // namespace tekvora::masterdata
