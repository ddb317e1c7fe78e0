/*
 * Builds the label table for one label print, choosing rows by the requested set. `appendLabels`
 * picks the source statement, its bound values and the barcode kind code for the set, and hands
 * them to `LabelTable::appendFrom`. `collectLabels` creates a fresh table, fills it, and returns
 * it only when it holds at least one label. On any failure the table's owner goes out of scope and
 * its destructor drops the table again.
 */
#include "lists/LabelSets.h"

#include "db/SharedLookup.h"
#include "lists/ListsTexts.h"
#include "lists/SiteSelection.h"
#include "posting/KindCodes.h"

namespace tekvora::lists {

namespace {

// Each case yields rows of (number, text) in that column order, because `appendFrom` reads column
// 0 as the number and column 1 as the text. The kind code chooses the barcode prefix.
app::Result<void> appendLabels(LabelTable &table, const LabelRequest &request)
{
    switch (request.set) {
    case LabelSet::Sites: {
        // The where clause and its bound values come from one filter object, so `selected.values`
        // must be bound in the order that `selected.where` expects them.
        const db::SqlFilter selected = selectedSites(request.filterMode);
        return table.appendFrom(db::sharedSites().selectStatement(QStringLiteral("O_Nr, O_Match"), selected.where),
                                selected.values, posting::KindSite);
    }
    // The activity name comes from a MIN sub-select, so a duplicated `T_Nr` still gives one text
    // per row. A site number with no site gives no rows at all.
    case LabelSet::SiteActivities:
        // The current site's rows are linked by its key, as its activity page shows them.
        return table.appendFrom(QStringLiteral("SELECT TS_Taetigkeit, (SELECT MIN(T_Match) FROM Taetig.DB "
                                               "WHERE T_Nr = TS_Taetigkeit) FROM OTaetNeu.DB "
                                               "WHERE TS_ObjID IN (SELECT O_ID FROM Objekte.DB WHERE O_Nr = ?) "
                                               "ORDER BY TS_Objekt, TS_Abschnitt, TS_Taetigkeit, rowid"),
                                {request.siteNumber}, posting::KindActivity);
    // No where clause and no bound values: every row that the shared staff lookup's statement
    // returns becomes a label.
    case LabelSet::Staff:
        return table.appendFrom(db::sharedStaff().selectStatement(QStringLiteral("P_Nr, P_Match")), {},
                                posting::KindStaff);
    // Only activities whose `T_Druckabschnitt` is non-zero are printed.
    case LabelSet::Activities:
        return table.appendFrom(db::sharedActivities().selectStatement(QStringLiteral("T_Nr, T_Match"),
                                                                       QStringLiteral("T_Druckabschnitt<>0")),
                                {}, posting::KindActivity);
    }
    // Reached only for a value outside the enum. Nothing is appended, so `collectLabels` then
    // reports that no records were chosen.
    return {};
}

} // namespace

// Creates, fills and checks the table in that order. Each early return destroys the table inside
// `table`, which drops it from the database.
app::Result<std::unique_ptr<LabelTable>> collectLabels(QSqlDatabase db, const LabelRequest &request)
{
    auto table = LabelTable::create(db);
    if (!table)
        return table.error();
    if (const app::Result<void> appended = appendLabels(*table.value(), request); !appended)
        return appended.error();
    // The table is moved out of the result here. This is the only path that keeps it alive past
    // this call.
    if (table.value()->count() > 0)
        return std::move(table).value();
    // An empty table is an error, not an empty sheet. Staff gets its own message, and every other
    // set gets "no records chosen".
    return app::failure(request.set == LabelSet::Staff ? texts::noActiveStaff : texts::noRecordsChosen);
}

} // namespace tekvora::lists
