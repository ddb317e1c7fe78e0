/*
 * Prints the statistics view a panel shows. The user picks a print form for the view's group, and
 * that choice is routed to a report. A job is built from the panel's period, the grid's filter
 * text and the hour-minute setting, then completed per report by asking for an activity order or
 * an employee. While the report runs, a scoped guard keeps the view detached; for reports that
 * print marked rows, the grid's rows are first marked in the database. All questions and printing
 * go through a StatsPrintDialogs bundle, which statsPrintDialogs fills with the program's dialogs
 * placed against the main window.
 */
#include "stats/ui/StatsPrinting.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "masterdata/ui/PrintFormChoice.h"
#include "masterdata/ui/TFSelStringFromList.h"
#include "masterdata/ui/TF_SelRB.h"
#include "printforms/ui/PrintForm.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsPrintMarking.h"
#include "stats/StatsTexts.h"
#include "stats/ui/StatsGrid.h"
#include "stats/ui/StatsPanel.h"
#include "stats/ui/StatsTableModel.h"

#include <QWidget>

namespace tekvora::stats {

namespace {

// The choices of the statistics print open at this offset from the main window's top left corner.
constexpr QPoint kChoiceOffset(300, 200);

/// The view stays detached while its report runs and comes back on its row on every way out.
class DetachedView
{
public:
    // The grid's current row is read before detaching, so the destructor can reopen the view on
    // that same row.
    explicit DetachedView(StatsPanel &panel) : m_panel(panel), m_row(panel.grid(panel.currentView())->currentRow())
    {
        m_panel.detachCurrentView();
    }
    // Runs on every return after construction, including the early return when marking fails, so
    // the view is not left detached.
    ~DetachedView() { m_panel.reattachCurrentView(m_row); }
    // A copy would reattach a second time; with copying deleted, each guard reattaches exactly
    // once.
    DetachedView(const DetachedView &) = delete;
    DetachedView &operator=(const DetachedView &) = delete;

private:
    StatsPanel &m_panel;
    int m_row;
};

/// Fills in what the report needs beyond the view: the order, the employee. False: nothing prints.
bool completeJob(StatsPanel &panel, StatsPrintJob &job, const StatsPrintDialogs &dialogs, app::UserPrompt &prompt)
{
    switch (job.report) {
    case StatsReport::Activities:
        // Cancelling the question leaves the order by date and time.
        job.order = dialogs.chooseActivityOrder() == 0 ? ActivityOrder::Number : ActivityOrder::Time;
        return true;
    case StatsReport::StaffTimes: {
        // The staff-times report takes the employee selected in the Persons view's grid, whichever
        // view is current.
        const StatsGrid *grid = panel.grid(StatsView::Persons);
        // With no selected row, currentRow is negative; fieldValue then gives an empty value and
        // the staff number becomes 0.
        job.staffNr = grid->model()->fieldValue(grid->currentRow(), QStringLiteral("SC_PersNr")).toInt();
        return true;
    }
    case StatsReport::DailyList: {
        // The date text is only used in messages and the choice caption; the lookup itself takes
        // the QDate.
        const QString date = job.period.start.toString(kArgumentDateFormat);
        const auto entries = dailyListEntries(panel.database(), job.period.start);
        // A failed lookup and a day without entries both stop printing with an error message.
        if (!entries) {
            prompt.error(entries.errorText());
            return false;
        }
        if (entries.value().isEmpty()) {
            prompt.error(texts::noEntriesOn(date));
            return false;
        }
        // With exactly one entry the question is skipped; with several the user chooses, and an
        // empty answer means cancelled.
        const QString chosen =
            entries.value().size() == 1 ? entries.value().first() : dialogs.chooseEmployee(entries.value(), date);
        job.staffNr = staffNrOfEntry(chosen);
        // Printing goes on only when an entry was chosen.
        return !chosen.isEmpty();
    }
    // Other reports need nothing beyond the view.
    default:
        return true;
    }
}

} // namespace

// The returned lambdas hold the window pointer and a reference to prompt, so both must outlive the
// bundle; db is held by value.
StatsPrintDialogs statsPrintDialogs(QSqlDatabase db, QWidget *window, app::UserPrompt &prompt)
{
    // The position is computed on each call, so the choices follow the main window if it moved
    // after the bundle was built.
    const auto choicePosition = [window] { return window->frameGeometry().topLeft() + kChoiceOffset; };
    return {
        [db, &prompt](int group) { return masterdata::choosePrintForm(db, nullptr, nullptr, group, false, prompt); },
        [window, choicePosition] {
            const QPoint at = choicePosition();
            return masterdata::TF_SelRB::choose(at.x(), at.y(), 0, texts::sortCaption, texts::sortItems, window);
        },
        [window, choicePosition](const QStringList &entries, const QString &date) {
            const QPoint at = choicePosition();
            return masterdata::TFSelStringFromList::choose(at.x(), at.y(), app::texts::chooseStaffCaption,
                                                           texts::dailyListPrompt(date), entries, window);
        },
        [db, window](int formId, bool preview, const QVariantMap &arguments) {
            printforms::printForm(window, db, formId, preview, arguments);
        },
    };
}

void printStatsView(StatsPanel &panel, bool preview, const StatsPrintDialogs &dialogs, app::UserPrompt &prompt)
{
    const StatsView view = panel.currentView();
    // An empty route ends here, before anything is asked, detached or marked.
    const auto route = routeStatsPrint(view, dialogs.choosePrintForm(printFormGroup(view)));
    if (!route)
        return;
    const StatsGrid *grid = panel.grid(view);
    // The job keeps the filter as text; marking below builds its SQL from the grid's filter object
    // itself.
    StatsPrintJob job{route->report, panel.period(), grid->filter().text(), app::appState().hourMinuteFormat};
    // The report's questions come before the view is detached, so an unanswered question leaves
    // the view untouched.
    if (!completeJob(panel, job, dialogs, prompt))
        return;

    const DetachedView detached(panel);
    // Only reports that print marked rows write marks; all others print straight from the job's
    // arguments.
    if (printsMarkedRows(job.report)) {
        const app::Result<void> marked =
            markRowsForPrint(panel.database(), view, job.period, viewRowsSql(view, job.period, grid->filter()));
        // Printing the marks of an earlier print would hand out rows the grid does not show.
        if (!marked) {
            prompt.error(marked.errorText());
            return;
        }
    }
    // Printing runs while the view is still detached; the guard reattaches it when the function
    // returns.
    dialogs.print(route->formId, preview, job.reportArguments());
}

} // namespace tekvora::stats
