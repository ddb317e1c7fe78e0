#pragma once

#include "app/Result.h"
#include "lists/LabelTable.h"

#include <QSqlDatabase>

#include <memory>

namespace tekvora::lists {

/// The records an editor prints labels for.
enum class LabelSet {
    Sites,          ///< selected sites that pass the filter mode, "ON"
    SiteActivities, ///< every activity row of one site, "TN"
    Staff,          ///< active employees in the shared order, "MA"
    Activities,     ///< activities with a selection mark, "TN"
};

struct LabelRequest
{
    LabelSet set = LabelSet::Sites;
    int filterMode = 1; ///< sites: the site editor's filter mode
    int siteNumber = 0; ///< site activities: the site's `O_Nr`
};

/// A fresh label table filled with the labels of the request. Without any label: the error
/// "Keine Datensätze gewählt", for staff "Es gibt keine aktiven Mitarbeiter.".
app::Result<std::unique_ptr<LabelTable>> collectLabels(QSqlDatabase db, const LabelRequest &request);

} // namespace tekvora::lists
