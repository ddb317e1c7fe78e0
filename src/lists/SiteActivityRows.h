#pragma once

#include "app/Result.h"
#include "report/RowSource.h"

#include <QSqlDatabase>

#include <memory>

namespace tekvora::lists {

/// Site activity rows ("OTaetNeu") with the activity's name `T_Match` and long text `T_TextTour`
/// looked up by number and the interval's `AI_Text` by `TS_Modus`, ordered by site number, section
/// and activity. `linkField` is `TS_Objekt` (the site's number) or `TS_ObjID` (its key).
app::Result<std::unique_ptr<report::SqlRows>> siteActivityRows(const QSqlDatabase &db, const QString &linkField,
                                                               int value);

/// The site with that number (`O_ID`, `O_Nr`, `O_Match`); an empty row when there is none.
app::Result<report::Row> siteByNumber(const QSqlDatabase &db, int number);

} // namespace tekvora::lists
