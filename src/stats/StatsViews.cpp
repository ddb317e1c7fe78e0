/*
 * Builds the grid definitions of the four statistics views, the staff rows of a visit and the two
 * editing grids. Each is a ViewDefinition aggregate filled in order: the table, a time field, the
 * displayed columns, further fields, summed fields, a grouping and a sort order. Each definition
 * is built once into a function-local static on first use and returned by const reference, so all
 * callers share one instance. viewDefinition and statsViewFromNumber map view numbers and
 * StatsView values onto these definitions.
 */
#include "stats/StatsViews.h"

#include "stats/StatsTexts.h"

namespace tekvora::stats {

namespace {

using K = db::GridDisplay;

// Designated initializers must follow GridColumn's member order (field, title, display, editable),
// or the code does not compile. Members not named keep their defaults, so columns made here are
// not editable.
db::GridColumn column(const QString &title, const QString &field, K display)
{
    return {.field = field, .title = title, .display = display};
}

/// The same, typed into in the editing dialog.
db::GridColumn editable(const QString &title, const QString &field, K display)
{
    // The only difference from column is that .editable is set to true.
    return {.field = field, .title = title, .display = display, .editable = true};
}

// The rows of MdeObj, keyed by SC_StartTime and sorted by site number, then start time. The three
// Hours fields are named again in the summed list.
ViewDefinition sitesView()
{
    return {QStringLiteral("MdeObj"),
            QStringLiteral("SC_StartTime"),
            {column(texts::columnDate, QStringLiteral("SC_TourDate"), K::Date),
             column(texts::columnSiteNumber, QStringLiteral("SC_ObjNr"), K::Integer),
             column(texts::columnSiteName, QStringLiteral("SC_ObjBez"), K::Plain),
             column(texts::columnStart, QStringLiteral("SC_StartTime"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndTime"), K::DateTime),
             column(texts::columnDuration, QStringLiteral("SC_Dauer"), K::Hours),
             column(texts::columnStaffDuration, QStringLiteral("SC_DauerPers"), K::Hours),
             column(texts::columnActivityDuration, QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID")},
            {QStringLiteral("SC_Dauer"), QStringLiteral("SC_DauerPers"), QStringLiteral("SC_DauerJob")},
            {},
            QStringLiteral("SC_ObjNr, SC_StartTime")};
}

// Has no time field and nothing summed, and is reached only through visitPersonsDefinition. The
// start, end and duration titles each appear twice, once for staff fields and once for activity
// fields.
ViewDefinition visitPersons()
{
    return {QStringLiteral("MdePJ"),
            {},
            {column(texts::columnStaffNumberDot, QStringLiteral("SC_PersNr"), K::Integer),
             column(texts::staffTitle, QStringLiteral("SC_Persname"), K::Plain),
             column(texts::columnStart, QStringLiteral("SC_StartPers"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndPers"), K::DateTime),
             column(texts::columnDuration, QStringLiteral("SC_DauerPers"), K::Hours),
             column(texts::columnActivityNumberDots, QStringLiteral("SC_TaetigNr"), K::Integer),
             column(texts::columnStart, QStringLiteral("SC_StartJob"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndJob"), K::DateTime),
             column(texts::columnDuration, QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TaetigText")},
            {},
            {},
            QStringLiteral("SC_PersNr, SC_StartPers")};
}

// The visitPersons columns plus date and site number, keyed by SC_StartPers. Only the two MdePJ
// durations are summed.
ViewDefinition personsView()
{
    return {QStringLiteral("MdePJ"),
            QStringLiteral("SC_StartPers"),
            {column(texts::columnDate, QStringLiteral("SC_TourDate"), K::Date),
             column(texts::columnStaffNumber, QStringLiteral("SC_PersNr"), K::Integer),
             column(texts::columnName, QStringLiteral("SC_Persname"), K::Plain),
             column(texts::columnStart, QStringLiteral("SC_StartPers"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndPers"), K::DateTime),
             column(texts::columnDuration, QStringLiteral("SC_DauerPers"), K::Hours),
             column(texts::columnActivityNumberDots, QStringLiteral("SC_TaetigNr"), K::Integer),
             column(texts::columnStart, QStringLiteral("SC_StartJob"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndJob"), K::DateTime),
             column(texts::columnDuration, QStringLiteral("SC_DauerJob"), K::Hours),
             column(texts::columnSiteNumber, QStringLiteral("SC_ObjNr"), K::Integer)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TaetigText")},
            {QStringLiteral("SC_DauerPers"), QStringLiteral("SC_DauerJob")},
            {},
            QStringLiteral("SC_PersNr, SC_StartPers")};
}

// Keyed by SC_StartJob and sorted by activity number, then start. SC_Persname and SC_ObjBez are
// listed as further fields, not as columns.
ViewDefinition activitiesView()
{
    return {QStringLiteral("MdePJ"),
            QStringLiteral("SC_StartJob"),
            {column(texts::columnActivityNumber, QStringLiteral("SC_TaetigNr"), K::Integer),
             column(texts::columnActivity, QStringLiteral("SC_TaetigText"), K::Plain),
             column(texts::columnStart, QStringLiteral("SC_StartJob"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndJob"), K::DateTime),
             column(texts::columnDuration, QStringLiteral("SC_DauerJob"), K::Hours),
             column(texts::columnSiteNumber, QStringLiteral("SC_ObjNr"), K::Integer),
             column(texts::columnStaffNumber, QStringLiteral("SC_PersNr"), K::Integer)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_Persname"), QStringLiteral("SC_ObjBez")},
            {QStringLiteral("SC_DauerJob")},
            {},
            QStringLiteral("SC_TaetigNr, SC_StartJob")};
}

// Column fields here are "SUM OF" plus a stored field, and columnOf must be given that full text.
// For example, "SUM OF SC_Dauer" finds index 2. Only this view fills the grouping entry, with
// SC_ObjNr and SC_ObjBez, and it has no further fields.
ViewDefinition accumulatedView()
{
    return {QStringLiteral("MdeObj"),
            QStringLiteral("SC_StartTime"),
            {column(texts::columnSiteNumber, QStringLiteral("SC_ObjNr"), K::Integer),
             column(texts::columnSiteName, QStringLiteral("SC_ObjBez"), K::Plain),
             column(texts::columnSiteTotal, QStringLiteral("SUM OF SC_Dauer"), K::Hours),
             column(texts::columnStaffTotal, QStringLiteral("SUM OF SC_DauerPers"), K::Hours),
             column(texts::columnActivityTotal, QStringLiteral("SUM OF SC_DauerJob"), K::Hours)},
            {},
            {QStringLiteral("SUM OF SC_Dauer"), QStringLiteral("SUM OF SC_DauerPers"),
             QStringLiteral("SUM OF SC_DauerJob")},
            QStringLiteral("SC_ObjNr, SC_ObjBez"),
            QStringLiteral("SC_ObjNr")};
}

// Only SC_ObjNr, SC_ObjBez and SC_Dauer are editable, the MdeObj fields correctUsage names.
// SC_TourID is listed alongside SC_ID, and rows are ordered by SC_ID.
ViewDefinition editVisits()
{
    return {QStringLiteral("MdeObj"),
            QStringLiteral("SC_StartTime"),
            {column(texts::columnDate, QStringLiteral("SC_TourDate"), K::Date),
             editable(texts::columnSiteNumberDash, QStringLiteral("SC_ObjNr"), K::Integer),
             editable(texts::columnSiteName, QStringLiteral("SC_ObjBez"), K::Plain),
             column(texts::columnStart, QStringLiteral("SC_StartTime"), K::DateTime),
             column(texts::columnEnd, QStringLiteral("SC_EndTime"), K::DateTime),
             editable(texts::columnDuration, QStringLiteral("SC_Dauer"), K::Hours),
             column(texts::columnStaffDuration, QStringLiteral("SC_DauerPers"), K::Hours),
             column(texts::columnActivityDuration, QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TourID")},
            {},
            {},
            QStringLiteral("SC_ID")};
}

// Five columns are editable. SC_TaetigText and SC_Ref are listed only as further fields. Rows are
// ordered by tour date, tour, site and ID, and no time field is set.
ViewDefinition editPersons()
{
    return {QStringLiteral("MdePJ"),
            {},
            {editable(texts::columnStaffNumberDots, QStringLiteral("SC_PersNr"), K::Integer),
             editable(texts::columnName, QStringLiteral("SC_Persname"), K::Plain),
             column(texts::columnStaffStart, QStringLiteral("SC_StartPers"), K::DateTime),
             column(texts::columnStaffEnd, QStringLiteral("SC_EndPers"), K::DateTime),
             editable(texts::columnStaffDuration, QStringLiteral("SC_DauerPers"), K::Hours),
             editable(texts::columnActivityNumberAbbrev, QStringLiteral("SC_TaetigNr"), K::Integer),
             column(texts::columnActivityStart, QStringLiteral("SC_StartJob"), K::DateTime),
             column(texts::columnActivityEnd, QStringLiteral("SC_EndJob"), K::DateTime),
             editable(texts::columnActivityDurationLong, QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TaetigText"), QStringLiteral("SC_Ref")},
            {},
            {},
            QStringLiteral("SC_TourDate, SC_TourID, SC_ObjNr, SC_ID")};
}

} // namespace

const ViewDefinition &editVisitsDefinition()
{
    // C++11 makes this initialization happen once even with concurrent first calls. The returned
    // reference stays valid until the program ends.
    static const ViewDefinition kVisits = editVisits();
    return kVisits;
}

const ViewDefinition &editPersonsDefinition()
{
    static const ViewDefinition kPersons = editPersons();
    return kPersons;
}

// Compares fields in column order without regard to case and returns the first match, or -1 if
// none matches. For example, "sc_objnr" in the sites view gives 1.
int ViewDefinition::columnOf(const QString &field) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const ViewDefinition &viewDefinition(StatsView view)
{
    // All four statics are built on the first call, whatever view is asked for.
    static const ViewDefinition kSites = sitesView();
    static const ViewDefinition kPersons = personsView();
    static const ViewDefinition kActivities = activitiesView();
    static const ViewDefinition kAccumulated = accumulatedView();
    switch (view) {
    case StatsView::Sites:
        return kSites;
    case StatsView::Persons:
        return kPersons;
    case StatsView::Activities:
        return kActivities;
    case StatsView::Accumulated:
        // Accumulated falls through to the final return. So does any value outside the
        // enumerators, which then also gets the accumulated view.
        break;
    }
    return kAccumulated;
}

const ViewDefinition &visitPersonsDefinition()
{
    static const ViewDefinition kPersons = visitPersons();
    return kPersons;
}

// The number is cast unchanged, so 1 to 4 become whichever StatsView enumerators hold those
// values. For 0, 5 or any other number it returns false and leaves *view untouched.
bool statsViewFromNumber(int number, StatsView *view)
{
    if (number < 1 || number > 4)
        return false;
    *view = static_cast<StatsView>(number);
    return true;
}

} // namespace tekvora::stats
