#pragma once

#include <QVariantMap>

#include <optional>

namespace tekvora::masterdata {

// What an editor's print buttons print for a chosen form type (the form ID rounded down to 100):
// the arguments of that type's report, or nothing for a type the editor does not print.

/// The site editor: the site list (15000), the site labels (15300), the lists of the current
/// site's activities (16000, 16200), of all sites (16100) and the current site's activity labels
/// (16300).
std::optional<QVariantMap> sitePrintArguments(int formType, int filterMode, const QString &indexName, int siteNumber);
/// The index of the sites that a sort by `field` uses, as the site list takes it: the first whose
/// fields begin with it, else the site number's.
QString siteIndexOfField(const QString &field);
/// The staff editor: the staff list (20000) and the staff labels (20100).
std::optional<QVariantMap> staffPrintArguments(int formType);
/// The activity editor: the activity list (21000) and the activity labels (21100).
std::optional<QVariantMap> activityPrintArguments(int formType);
/// The company window: the company sheet (38000).
std::optional<QVariantMap> companyPrintArguments(int formType);
/// The bank window: the bank list (45000).
std::optional<QVariantMap> bankPrintArguments(int formType);

} // namespace tekvora::masterdata
