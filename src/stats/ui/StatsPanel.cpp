/*
 * Builds the statistics page: a period box with the selector, the apply button and the hour-format
 * check box, plus four tabs. Each tab holds one StatsGrid, and the sites tab also has a grid of
 * the persons of the selected visit. Only the current tab's model is loaded; switching tabs closes
 * the previous view's query and refreshes the new one. refresh copies the program-wide duration
 * format into the panel, reloads rows with the applied period and the grid's filter, and computes
 * the footer sums. It then selects the first row. That selection reaches followRow through
 * currentRowChanged, which fills the tab's text boxes or loads the visit's persons. m_period,
 * m_view and the app-state duration flag are the state these steps share.
 */
#include "stats/ui/StatsPanel.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/Durations.h"
#include "app/UserPrompt.h"
#include "stats/StatsQuery.h"
#include "stats/StatsTexts.h"
#include "stats/ui/GridFooter.h"
#include "stats/ui/StatsGrid.h"
#include "stats/ui/StatsTableModel.h"
#include "stats/ui/TFrSelJahrMon.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tekvora::stats {

namespace {

// The four main grids get full paging plus refresh and filter buttons; the visit persons grid gets
// only first, prior, next and last.
constexpr app::RecordNavigator::Buttons kGridButtons = app::RecordNavigator::First | app::RecordNavigator::PriorPage
                                                       | app::RecordNavigator::Prior | app::RecordNavigator::Next
                                                       | app::RecordNavigator::NextPage | app::RecordNavigator::Last
                                                       | app::RecordNavigator::Refresh | app::RecordNavigator::Filter;

QLineEdit *readOnlyBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

int indexOf(StatsView view)
{
    // The code relies on the four views being numbered 1 to 4 in tab order. For example, the sites
    // view maps to array slot 0 and tab 0, and tabShown adds 1 back.
    return int(view) - 1;
}

} // namespace

StatsPanel::StatsPanel(QSqlDatabase db, app::UserPrompt &prompt, QWidget *parent)
    : QWidget(parent),
      m_db(std::move(db)),
      m_prompt(prompt),
      m_period(StatsPeriod::monthOf(QDate::currentDate())),
      m_selector(new TFrSelJahrMon(this)),
      m_tabs(new QTabWidget(this)),
      m_hourFormat(new QCheckBox(app::texts::hoursFormat, this)),
      m_apply(new QPushButton(texts::applyButton, this)),
      m_sitesActivity(readOnlyBox(QStringLiteral("edSitesActivityText"), this)),
      m_personsActivity(readOnlyBox(QStringLiteral("edPersonsActivityText"), this)),
      m_activitiesPerson(readOnlyBox(QStringLiteral("edActivitiesPerson"), this)),
      m_activitiesSite(readOnlyBox(QStringLiteral("edActivitiesSite"), this))
{
    setObjectName(QStringLiteral("StatsPanel"));
    refreshPlannerStatistics(m_db);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_hourFormat->setObjectName(QStringLiteral("cbStundenformat"));
    m_apply->setObjectName(QStringLiteral("btnAnwenden"));

    for (StatsView view : {StatsView::Sites, StatsView::Persons, StatsView::Activities, StatsView::Accumulated}) {
        // Every main grid is built with a footer, so showFooter can use footer() without a check.
        m_grids[indexOf(view)] = new StatsGrid(viewDefinition(view), kGridButtons, true, this);
        m_grids[indexOf(view)]->setObjectName(QStringLiteral("grid%1").arg(int(view)));
    }
    m_visitPersons = new StatsGrid(visitPersonsDefinition(),
                                   app::RecordNavigator::First | app::RecordNavigator::Prior
                                       | app::RecordNavigator::Next | app::RecordNavigator::Last,
                                   false, this);
    m_visitPersons->setObjectName(QStringLiteral("gridVisitPersons"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildPeriodBox());
    layout->addWidget(m_tabs, 1);
    buildTabs();
    // buildTabs runs before any signal is connected, so the tab change caused by adding the first
    // tab reaches no slot. No rows are loaded during construction.
    connectViews();
    // activate only sets up the check box and the selector; the first rows come from a later
    // refresh.
    activate();
}

QGroupBox *StatsPanel::buildPeriodBox()
{
    auto *periodBox = new QGroupBox(texts::periodTitle, this);
    periodBox->setObjectName(QStringLiteral("gbZeitraum"));
    // A narrow window may cut the selector off rather than refuse its width.
    periodBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *periodLayout = new QHBoxLayout(periodBox);
    periodLayout->addWidget(m_selector);
    auto *side = new QVBoxLayout;
    side->addWidget(m_apply);
    side->addStretch();
    side->addWidget(m_hourFormat);
    periodLayout->addLayout(side);
    periodLayout->addStretch();

    return periodBox;
}

void StatsPanel::buildTabs()
{
    // Tab 1: visits with their persons below.
    auto *sites = new QWidget(this);
    sites->setObjectName(QStringLiteral("TabSheet1"));
    auto *split = new QSplitter(Qt::Vertical, sites);
    split->addWidget(m_grids[0]);
    auto *detail = new QWidget(split);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(new QLabel(texts::personsTitle, detail));
    detailLayout->addWidget(m_visitPersons, 1);
    auto *sitesText = new QFormLayout;
    sitesText->addRow(texts::activityTextLabel, m_sitesActivity);
    detailLayout->addLayout(sitesText);
    split->addWidget(detail);
    // The visits grid takes three parts of the height and the persons detail takes two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *sitesLayout = new QVBoxLayout(sites);
    sitesLayout->addWidget(split);

    auto *persons = new QWidget(this);
    persons->setObjectName(QStringLiteral("TabSheet2"));
    auto *personsLayout = new QVBoxLayout(persons);
    personsLayout->addWidget(m_grids[1], 1);
    auto *personsText = new QFormLayout;
    personsText->addRow(texts::activityTextLabel, m_personsActivity);
    personsLayout->addLayout(personsText);

    auto *activities = new QWidget(this);
    activities->setObjectName(QStringLiteral("TabSheet3"));
    auto *activitiesLayout = new QVBoxLayout(activities);
    activitiesLayout->addWidget(m_grids[2], 1);
    auto *activitiesText = new QFormLayout;
    activitiesText->addRow(texts::staffTitle, m_activitiesPerson);
    activitiesText->addRow(texts::siteLabel, m_activitiesSite);
    activitiesLayout->addLayout(activitiesText);

    auto *accumulated = new QWidget(this);
    accumulated->setObjectName(QStringLiteral("TabSheet4"));
    auto *accumulatedLayout = new QVBoxLayout(accumulated);
    accumulatedLayout->addWidget(m_grids[3]);

    m_tabs->addTab(sites, texts::siteVisitsTab);
    m_tabs->addTab(persons, texts::staffTab);
    m_tabs->addTab(activities, texts::activitiesTab);
    m_tabs->addTab(accumulated, texts::siteTotalsTab);
}

void StatsPanel::connectViews()
{
    // The check box reacts to clicked, not toggled, so setChecked in syncHourFormat does not call
    // hourFormatClicked again.
    connect(m_apply, &QPushButton::clicked, this, &StatsPanel::apply);
    connect(m_hourFormat, &QCheckBox::clicked, this, &StatsPanel::hourFormatClicked);
    connect(m_tabs, &QTabWidget::currentChanged, this, &StatsPanel::tabShown);
    for (StatsView view : {StatsView::Sites, StatsView::Persons, StatsView::Activities, StatsView::Accumulated}) {
        StatsGrid *g = m_grids[indexOf(view)];
        connect(g, &StatsGrid::refreshRequested, this, &StatsPanel::refresh);
        connect(g, &StatsGrid::filterChanged, this, &StatsPanel::refresh);
        // Each grid's connection captures its own view, so followRow knows which tab's row moved.
        connect(g, &StatsGrid::currentRowChanged, this, [this, view](int row) { followRow(view, row); });
    }
    connect(m_visitPersons, &StatsGrid::currentRowChanged, this, [this](int row) {
        // A new current person row updates the activity text shown under the visits.
        m_sitesActivity->setText(m_visitPersons->model()->fieldValue(row, QStringLiteral("SC_TaetigText")).toString());
    });
}

void StatsPanel::activate()
{
    syncHourFormat();
    // The selector is rebuilt for today first, then shows the applied period again rather than its
    // default.
    m_selector->setUp(QDate::currentDate(), -6);
    m_selector->setRange(m_period.start, m_period.end);
}

void StatsPanel::apply()
{
    // Applying refreshes only the current view; the other views read the new period when their tab
    // is shown.
    setPeriod({m_selector->start(), m_selector->end()});
}

StatsGrid *StatsPanel::grid(StatsView view) const
{
    return m_grids[indexOf(view)];
}

void StatsPanel::setPeriod(const StatsPeriod &period)
{
    m_period = period;
    // The selector is set from the period as well, so a period set from outside shows up in the
    // selector.
    m_selector->setRange(period.start, period.end);
    refresh();
}

void StatsPanel::syncHourFormat()
{
    // All five models take the format, including closed ones, so a view loaded later formats its
    // durations the same way.
    const bool on = app::appState().hourMinuteFormat;
    m_hourFormat->setChecked(on);
    for (StatsGrid *g : m_grids)
        g->model()->setHourMinuteFormat(on);
    m_visitPersons->model()->setHourMinuteFormat(on);
}

void StatsPanel::hourFormatClicked(bool on)
{
    // The flag is program-wide; refresh reads it back through syncHourFormat.
    app::appState().hourMinuteFormat = on;
    refresh();
}

void StatsPanel::tabShown(int index)
{
    const StatsView shown = static_cast<StatsView>(index + 1);
    // Showing the view that is already current does nothing, so its rows and current row stay.
    if (shown == m_view)
        return;
    // The old view is closed before the new one loads, so only one view's query is open at a time.
    closeView(m_view);
    m_view = shown;
    refresh();
}

void StatsPanel::closeView(StatsView view)
{
    grid(view)->model()->close();
    // The visit persons belong to the sites view, so closing that view closes them too.
    if (view == StatsView::Sites)
        m_visitPersons->model()->close();
}

void StatsPanel::closeCurrentView()
{
    closeView(m_view);
}

void StatsPanel::detachCurrentView()
{
    closeCurrentView();
    // The closed model has no rows, so rowsReloaded reports row -1, and followRow passes that row
    // to the text boxes or the persons grid.
    grid(m_view)->rowsReloaded();
}

void StatsPanel::reattachCurrentView(int row)
{
    // refresh selects the first row; setCurrentRow then moves to the saved row, or to the last row
    // when fewer remain.
    refresh();
    grid(m_view)->setCurrentRow(row);
}

QSqlDatabase StatsPanel::database() const
{
    return m_db;
}

bool StatsPanel::load(StatsGrid *g, StatsView view)
{
    const QSqlDatabase db = m_db;
    // When the view's table does not exist, the grid is emptied with no error message and the load
    // counts as successful.
    if (!viewTableExists(db, view)) {
        g->model()->close();
        return true;
    }
    // The load error is shown to the user; refresh ignores the result and still updates the footer
    // and the current row.
    if (const app::Result<> loaded = g->model()->load(db, viewRowsSql(view, m_period, g->filter())); !loaded) {
        m_prompt.error(loaded.errorText());
        return false;
    }
    return true;
}

void StatsPanel::refresh()
{
    syncHourFormat();
    StatsGrid *g = grid(m_view);
    load(g, m_view);
    showFooter(m_view);
    g->rowsReloaded();
    if (m_view == StatsView::Sites)
        emit sitesRowsChanged(sitesHaveRows());
}

void StatsPanel::showFooter(StatsView view)
{
    StatsGrid *g = grid(view);
    const ViewDefinition &def = viewDefinition(view);
    // The sums use the same period and filter as the rows, so the footer matches the grid.
    const app::Result<QList<double>> sums = viewFooterSums(m_db, view, m_period, g->filter());
    // There is one text per column, all empty by default, so failed sums leave the footer blank.
    QStringList texts(def.columns.size());
    if (sums) {
        for (int i = 0; i < def.footerFields.size(); ++i)
            texts[def.columnOf(def.footerFields.at(i))] =
                app::hoursDisplayText(sums.value().at(i), app::appState().hourMinuteFormat);
    }
    g->footer()->setTexts(texts);
}

void StatsPanel::followRow(StatsView view, int row)
{
    StatsTableModel *model = grid(view)->model();
    switch (view) {
    case StatsView::Sites:
        loadVisitPersons(row);
        break;
    case StatsView::Persons:
        m_personsActivity->setText(model->fieldValue(row, QStringLiteral("SC_TaetigText")).toString());
        break;
    case StatsView::Activities:
        m_activitiesPerson->setText(model->fieldValue(row, QStringLiteral("SC_Persname")).toString());
        m_activitiesSite->setText(model->fieldValue(row, QStringLiteral("SC_ObjBez")).toString());
        break;
    case StatsView::Accumulated:
        break;
    }
}

void StatsPanel::loadVisitPersons(int row)
{
    StatsTableModel *persons = m_visitPersons->model();
    const qint64 visit = grid(StatsView::Sites)->model()->fieldValue(row, QStringLiteral("SC_ID")).toLongLong();
    // With no row, or when the load fails, the persons grid is emptied silently. rowsReloaded then
    // updates the activity text through that grid's row signal.
    if (row < 0 || !persons->load(m_db, visitPersonsSql(visit)).ok())
        persons->close();
    m_visitPersons->rowsReloaded();
}

qint64 StatsPanel::currentVisitId() const
{
    const StatsGrid *g = grid(StatsView::Sites);
    return g->model()->fieldValue(g->currentRow(), QStringLiteral("SC_ID")).toLongLong();
}

void StatsPanel::reopenAtVisit(qint64 visitId)
{
    refresh();
    StatsGrid *g = grid(StatsView::Sites);
    // If the visit is gone, the row stays at the first row selected by refresh.
    const int row = g->model()->rowOfId(visitId);
    if (row >= 0)
        g->setCurrentRow(row);
}

bool StatsPanel::sitesHaveRows() const
{
    // This is false whenever another tab is shown, since the sites query is closed then.
    return m_view == StatsView::Sites && grid(StatsView::Sites)->model()->rowCount() > 0;
}

} // namespace tekvora::stats
