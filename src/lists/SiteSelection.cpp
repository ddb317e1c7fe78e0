/*
 * Combines the site editor's filter with the "marked" condition, so only marked sites that pass
 * the filter mode are chosen.
 */
#include "lists/SiteSelection.h"

#include "masterdata/SiteFilter.h"

namespace tekvora::lists {

db::SqlFilter selectedSites(int filterMode)
{
    db::SqlFilter selected = masterdata::siteFilter(filterMode);
    const QString marked = QStringLiteral("O_Selected='true'");
    // The filter is parenthesised so that an OR inside it cannot escape the AND. For example, "A
    // OR B" becomes "O_Selected='true' AND (A OR B)". The bound values are left unchanged.
    selected.where = selected.isEmpty() ? marked : marked + QStringLiteral(" AND (") + selected.where + u')';
    return selected;
}

} // namespace tekvora::lists
