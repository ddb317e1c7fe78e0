#pragma once

#include "db/GridColumn.h"

namespace tekvora::lists {

/// The sites that the site list and the site labels print: marked "Wahl" and passing the site
/// editor's filter mode (1 active, 2 inactive, else all).
db::SqlFilter selectedSites(int filterMode);

} // namespace tekvora::lists
