#include "stats/StatsViews.h"

namespace tekvora::stats {

namespace {

using K = db::GridDisplay;

db::GridColumn column(const QString &title, const QString &field, K display)
{
    return {.field = field, .title = title, .display = display};
}

/// The same, typed into in the editing dialog.
db::GridColumn editable(const QString &title, const QString &field, K display)
{
    return {.field = field, .title = title, .display = display, .editable = true};
}

ViewDefinition sitesView()
{
    return {QStringLiteral("MdeObj"),
            QStringLiteral("SC_StartTime"),
            {column(QStringLiteral("Datum"), QStringLiteral("SC_TourDate"), K::Date),
             column(QStringLiteral("ObjNr"), QStringLiteral("SC_ObjNr"), K::Integer),
             column(QStringLiteral("Objekt-Bezeichnung"), QStringLiteral("SC_ObjBez"), K::Plain),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartTime"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndTime"), K::DateTime),
             column(QStringLiteral("Dauer"), QStringLiteral("SC_Dauer"), K::Hours),
             column(QStringLiteral("Dauer MA"), QStringLiteral("SC_DauerPers"), K::Hours),
             column(QStringLiteral("Dauer Tät."), QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID")},
            {QStringLiteral("SC_Dauer"), QStringLiteral("SC_DauerPers"), QStringLiteral("SC_DauerJob")},
            {},
            QStringLiteral("SC_ObjNr, SC_StartTime")};
}

ViewDefinition visitPersons()
{
    return {QStringLiteral("MdePJ"),
            {},
            {column(QStringLiteral("PersNr."), QStringLiteral("SC_PersNr"), K::Integer),
             column(QStringLiteral("Mitarbeiter"), QStringLiteral("SC_Persname"), K::Plain),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartPers"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndPers"), K::DateTime),
             column(QStringLiteral("Dauer"), QStringLiteral("SC_DauerPers"), K::Hours),
             column(QStringLiteral("T.-Nr."), QStringLiteral("SC_TaetigNr"), K::Integer),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartJob"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndJob"), K::DateTime),
             column(QStringLiteral("Dauer"), QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TaetigText")},
            {},
            {},
            QStringLiteral("SC_PersNr, SC_StartPers")};
}

ViewDefinition personsView()
{
    return {QStringLiteral("MdePJ"),
            QStringLiteral("SC_StartPers"),
            {column(QStringLiteral("Datum"), QStringLiteral("SC_TourDate"), K::Date),
             column(QStringLiteral("PersNr"), QStringLiteral("SC_PersNr"), K::Integer),
             column(QStringLiteral("Name"), QStringLiteral("SC_Persname"), K::Plain),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartPers"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndPers"), K::DateTime),
             column(QStringLiteral("Dauer"), QStringLiteral("SC_DauerPers"), K::Hours),
             column(QStringLiteral("T.-Nr."), QStringLiteral("SC_TaetigNr"), K::Integer),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartJob"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndJob"), K::DateTime),
             column(QStringLiteral("Dauer"), QStringLiteral("SC_DauerJob"), K::Hours),
             column(QStringLiteral("ObjNr"), QStringLiteral("SC_ObjNr"), K::Integer)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TaetigText")},
            {QStringLiteral("SC_DauerPers"), QStringLiteral("SC_DauerJob")},
            {},
            QStringLiteral("SC_PersNr, SC_StartPers")};
}

ViewDefinition activitiesView()
{
    return {QStringLiteral("MdePJ"),
            QStringLiteral("SC_StartJob"),
            {column(QStringLiteral("T-Nr"), QStringLiteral("SC_TaetigNr"), K::Integer),
             column(QStringLiteral("Tätigkeit"), QStringLiteral("SC_TaetigText"), K::Plain),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartJob"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndJob"), K::DateTime),
             column(QStringLiteral("Dauer"), QStringLiteral("SC_DauerJob"), K::Hours),
             column(QStringLiteral("ObjNr"), QStringLiteral("SC_ObjNr"), K::Integer),
             column(QStringLiteral("PersNr"), QStringLiteral("SC_PersNr"), K::Integer)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_Persname"), QStringLiteral("SC_ObjBez")},
            {QStringLiteral("SC_DauerJob")},
            {},
            QStringLiteral("SC_TaetigNr, SC_StartJob")};
}

ViewDefinition accumulatedView()
{
    return {QStringLiteral("MdeObj"),
            QStringLiteral("SC_StartTime"),
            {column(QStringLiteral("ObjNr"), QStringLiteral("SC_ObjNr"), K::Integer),
             column(QStringLiteral("Objekt-Bezeichnung"), QStringLiteral("SC_ObjBez"), K::Plain),
             column(QStringLiteral("Objekt-Dauer"), QStringLiteral("SUM OF SC_Dauer"), K::Hours),
             column(QStringLiteral("MA-Dauer"), QStringLiteral("SUM OF SC_DauerPers"), K::Hours),
             column(QStringLiteral("Tätig.-Dauer"), QStringLiteral("SUM OF SC_DauerJob"), K::Hours)},
            {},
            {QStringLiteral("SUM OF SC_Dauer"), QStringLiteral("SUM OF SC_DauerPers"),
             QStringLiteral("SUM OF SC_DauerJob")},
            QStringLiteral("SC_ObjNr, SC_ObjBez"),
            QStringLiteral("SC_ObjNr")};
}

ViewDefinition editVisits()
{
    return {QStringLiteral("MdeObj"),
            QStringLiteral("SC_StartTime"),
            {column(QStringLiteral("Datum"), QStringLiteral("SC_TourDate"), K::Date),
             editable(QStringLiteral("Obj-Nr"), QStringLiteral("SC_ObjNr"), K::Integer),
             editable(QStringLiteral("Objekt-Bezeichnung"), QStringLiteral("SC_ObjBez"), K::Plain),
             column(QStringLiteral("Beginn"), QStringLiteral("SC_StartTime"), K::DateTime),
             column(QStringLiteral("Ende"), QStringLiteral("SC_EndTime"), K::DateTime),
             editable(QStringLiteral("Dauer"), QStringLiteral("SC_Dauer"), K::Hours),
             column(QStringLiteral("Dauer MA"), QStringLiteral("SC_DauerPers"), K::Hours),
             column(QStringLiteral("Dauer Tät."), QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TourID")},
            {},
            {},
            QStringLiteral("SC_ID")};
}

ViewDefinition editPersons()
{
    return {QStringLiteral("MdePJ"),
            {},
            {editable(QStringLiteral("P.-Nr."), QStringLiteral("SC_PersNr"), K::Integer),
             editable(QStringLiteral("Name"), QStringLiteral("SC_Persname"), K::Plain),
             column(QStringLiteral("Beginn MA"), QStringLiteral("SC_StartPers"), K::DateTime),
             column(QStringLiteral("Ende MA"), QStringLiteral("SC_EndPers"), K::DateTime),
             editable(QStringLiteral("Dauer MA"), QStringLiteral("SC_DauerPers"), K::Hours),
             editable(QStringLiteral("Tät.-Nr."), QStringLiteral("SC_TaetigNr"), K::Integer),
             column(QStringLiteral("Beginn Tätigkeit"), QStringLiteral("SC_StartJob"), K::DateTime),
             column(QStringLiteral("Ende Tätigkeit"), QStringLiteral("SC_EndJob"), K::DateTime),
             editable(QStringLiteral("Dauer Tätigkeit"), QStringLiteral("SC_DauerJob"), K::Hours)},
            {QStringLiteral("SC_ID"), QStringLiteral("SC_TaetigText"), QStringLiteral("SC_Ref")},
            {},
            {},
            QStringLiteral("SC_TourDate, SC_TourID, SC_ObjNr, SC_ID")};
}

} // namespace

const ViewDefinition &editVisitsDefinition()
{
    static const ViewDefinition kVisits = editVisits();
    return kVisits;
}

const ViewDefinition &editPersonsDefinition()
{
    static const ViewDefinition kPersons = editPersons();
    return kPersons;
}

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
        break;
    }
    return kAccumulated;
}

const ViewDefinition &visitPersonsDefinition()
{
    static const ViewDefinition kPersons = visitPersons();
    return kPersons;
}

bool statsViewFromNumber(int number, StatsView *view)
{
    if (number < 1 || number > 4)
        return false;
    *view = static_cast<StatsView>(number);
    return true;
}

} // namespace tekvora::stats
