/*
 * Opens the shared pickers that return a row's number for sites, employees, activities and
 * execution intervals. Each public function fills a DbSelectRequest with the table, key field,
 * grid columns and caption, then passes it to chooseNumber, which adds the placement and the
 * preselected key and runs TF_DbSelect::choose. The chosen key comes back as an int. On cancel,
 * chooseSite returns 0 and all the others return the preselected number. sortField is passed by
 * reference all the way through, so the dialog can write back the sorting it ended with.
 */
#include "masterdata/ui/TableChoices.h"

#include "app/AppTexts.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/ui/TF_DbSelect.h"

namespace tekvora::masterdata {

namespace {

// The request is taken by value so the placement can be set on a copy. The preselected number
// travels in a QVariant that choose gets by reference. If choose returns true, the variant holds
// the chosen key and is read with toInt; otherwise whenCancelled is returned. For example,
// cancelling with 12 preselected gives 12 from chooseActivity but 0 from chooseSite.
int chooseNumber(DbSelectRequest request, const ChoicePlacement &placement, int preselected, int whenCancelled,
                 QString &sortField, app::UserPrompt &prompt, QWidget *parent)
{
    request.gridHeight = placement.gridHeight;
    request.topLeft = QPoint(placement.left, placement.top);
    QVariant key = preselected;
    return TF_DbSelect::choose(request, key, sortField, prompt, parent) ? key.toInt() : whenCancelled;
}

// Shared by chooseSite and chooseSiteFrom. The latter replaces the table and adds a filter but
// keeps O_Nr as the key field and the site columns.
DbSelectRequest siteRequest(QSqlDatabase db)
{
    DbSelectRequest request;
    request.db = std::move(db);
    request.table = QStringLiteral("Objekte");
    request.keyField = QStringLiteral("O_Nr");
    request.columns = siteChoiceColumns();
    request.caption = texts::chooseSiteCaption;
    return request;
}

} // namespace

db::GridColumns siteChoiceColumns()
{
    return {
        {QStringLiteral("O_Nr"), texts::siteChoiceNumberColumn, 60},
        {QStringLiteral("O_Match"), texts::matchLabel, 120},
        {QStringLiteral("O_Name1"), texts::name1Label, 170},
        {QStringLiteral("O_Strasse"), texts::streetLabel, 150},
        {QStringLiteral("O_Plz"), texts::postcodeColumn, 50},
        {QStringLiteral("O_Ort"), texts::cityLabel, 120},
    };
}

int chooseSite(QSqlDatabase db, int preselected, const ChoicePlacement &placement, QString &sortField,
               app::UserPrompt &prompt, QWidget *parent)
{
    // Passes 0 as the cancel value instead of the preselected number.
    return chooseNumber(siteRequest(std::move(db)), placement, preselected, 0, sortField, prompt, parent);
}

int chooseSiteFrom(QSqlDatabase db, const QString &table, const db::SqlFilter &filter, int preselected,
                   const ChoicePlacement &placement, QString &sortField, app::UserPrompt &prompt, QWidget *parent)
{
    DbSelectRequest request = siteRequest(std::move(db));
    // Only the table changes; the key field and the columns stay the O_ fields set by siteRequest.
    request.table = table;
    request.filter = filter;
    return chooseNumber(request, placement, preselected, preselected, sortField, prompt, parent);
}

int chooseEmployee(QSqlDatabase db, const db::SqlFilter &filter, int preselected, const ChoicePlacement &placement,
                   QString &sortField, app::UserPrompt &prompt, QWidget *parent)
{
    DbSelectRequest request;
    request.db = std::move(db);
    request.table = QStringLiteral("Personal");
    request.keyField = QStringLiteral("P_Nr");
    request.columns = {
        {QStringLiteral("P_Nr"), texts::staffNumberColumn, 60},
        {QStringLiteral("P_Match"), texts::matchLabel, 120},
        {QStringLiteral("P_Name1"), texts::nameColumn, 150},
        {QStringLiteral("P_Vorname"), texts::firstNameLabel, 130},
    };
    request.caption = app::texts::chooseStaffCaption;
    request.filter = filter;
    return chooseNumber(request, placement, preselected, preselected, sortField, prompt, parent);
}

int chooseActivity(QSqlDatabase db, int preselected, const ChoicePlacement &placement, QString &sortField,
                   app::UserPrompt &prompt, QWidget *parent)
{
    DbSelectRequest request;
    request.db = std::move(db);
    request.table = QStringLiteral("Taetig");
    request.keyField = QStringLiteral("T_Nr");
    request.columns = {
        {QStringLiteral("T_Nr"), texts::shortNumberColumn, 60},
        {QStringLiteral("T_Gruppe"), texts::groupColumn, 130},
        {QStringLiteral("T_Match"), texts::matchLabel, 250},
    };
    request.caption = texts::chooseActivityCaption;
    return chooseNumber(request, placement, preselected, preselected, sortField, prompt, parent);
}

int chooseExecutionInterval(QSqlDatabase db, int preselected, const ChoicePlacement &placement, QString &sortField,
                            app::UserPrompt &prompt, QWidget *parent)
{
    DbSelectRequest request;
    request.db = std::move(db);
    request.table = QStringLiteral("AusfIV");
    // The returned number is AI_ID, while the first grid column shows A_Sort, so the value picked
    // is not the number shown.
    request.keyField = QStringLiteral("AI_ID");
    request.columns = {
        {QStringLiteral("A_Sort"), texts::shortNumberColumn, 50},
        {QStringLiteral("AI_Text"), texts::intervalLabel, 220},
    };
    request.caption = texts::chooseIntervalCaption;
    return chooseNumber(request, placement, preselected, preselected, sortField, prompt, parent);
}

} // namespace tekvora::masterdata
