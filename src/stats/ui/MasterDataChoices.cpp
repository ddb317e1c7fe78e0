/*
 * Builds the two bundles of choice callbacks (scanner choices and edit choices) that other windows
 * call to pick a staff member, a site, an activity or a date. Each callback opens a master-data
 * selection dialog near the calling widget. Dialog filters are translated to SQLite before use. A
 * pick is reported only when it differs from the value the dialog started with. Each dialog kind
 * keeps its sort field in a function-local static, so the order lasts for the session. The site
 * and staff statics are shared by both bundles.
 */
#include "stats/ui/MasterDataChoices.h"

#include "db/SqlTranslator.h"
#include "masterdata/ui/TableChoices.h"
#include "stats/ui/TF_Kalender.h"

namespace tekvora::stats {

namespace {

const QString kActiveSites = QStringLiteral("O_Aktiv='True'");
const QString kTourStaff = QStringLiteral("P_Aktiv='true' AND P_OptTourplan='true'");

masterdata::ChoicePlacement placementBy(const QWidget *parent)
{
    // The dialog opens 40 pixels right of and 60 below the parent's top-left corner, in screen
    // coordinates; without a parent it opens at the screen origin.
    const QPoint topLeft = parent ? parent->mapToGlobal(QPoint(40, 60)) : QPoint();
    return {300, topLeft.x(), topLeft.y()};
}

// The choices answer with the number they started from when cancelled.
std::optional<int> changed(int chosen, int current)
{
    // A pick equal to the starting value also yields no value. For example, choosing site 7 when
    // the dialog started on 7 looks the same as cancelling.
    return chosen == current ? std::nullopt : std::optional<int>(chosen);
}

// The filters are written in the program's dialect ('True' for a boolean); the grid runs them as SQLite's.
db::SqlFilter storeFilter(const QString &filter)
{
    return {db::translateSql(filter), {}};
}

std::optional<int> site(const QSqlDatabase &db, app::UserPrompt &prompt, QWidget *parent, const QString &filter,
                        int current)
{
    // One static serves every site choice from both bundles, so a sort order picked in one is used
    // by the other.
    static QString sortField;
    return changed(masterdata::chooseSiteFrom(db, QStringLiteral("Objekte"), storeFilter(filter), current,
                                              placementBy(parent), sortField, prompt, parent),
                   current);
}

std::optional<int> staff(const QSqlDatabase &db, app::UserPrompt &prompt, QWidget *parent, const QString &filter,
                         int current)
{
    static QString sortField;
    return changed(
        masterdata::chooseEmployee(db, storeFilter(filter), current, placementBy(parent), sortField, prompt, parent),
        current);
}

} // namespace

scanner::ScannerChoices scannerChoices(QSqlDatabase db, app::UserPrompt &prompt)
{
    scanner::ScannerChoices choices;
    choices.chooseStaff = [db, &prompt](QWidget *parent, const QString &filter) -> std::optional<qint64> {
        // Scanner choices always start from 0, so any pick other than 0 is reported.
        return staff(db, prompt, parent, filter, 0);
    };
    choices.chooseSite = [db, &prompt](QWidget *parent, const QString &filter) -> std::optional<qint64> {
        return site(db, prompt, parent, filter, 0);
    };
    choices.chooseDate = [](QWidget *, const QDate &current) -> std::optional<QDate> {
        QDate chosen;
        // pickAt returns false on cancel; otherwise the callback has stored the date. The parent
        // is ignored and the calendar opens at the fixed position 120, 60.
        if (!TF_Kalender::pickAt(120, 60, current, [&chosen](const QDate &date) { chosen = date; }))
            return std::nullopt;
        return chosen;
    };
    return choices;
}

EditChoices editChoices(QSqlDatabase db, app::UserPrompt &prompt)
{
    EditChoices choices;
    choices.chooseActiveSite = [db, &prompt](QWidget *parent, int current) {
        return site(db, prompt, parent, kActiveSites, current);
    };
    choices.chooseTourStaff = [db, &prompt](QWidget *parent, int current) {
        return staff(db, prompt, parent, kTourStaff, current);
    };
    choices.chooseActivity = [db, &prompt](QWidget *parent, int current) {
        static QString sortField;
        return changed(masterdata::chooseActivity(db, current, placementBy(parent), sortField, prompt, parent),
                       current);
    };
    return choices;
}

} // namespace tekvora::stats
