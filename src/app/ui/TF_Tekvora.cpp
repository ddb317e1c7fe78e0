/*
 * Sets up the main window in a fixed order: the default geometry, then pending settings markers
 * and backup leftovers, then the stored placement, then menus and toolbar, which create the
 * actions used later, then the start hint, the statistics panel and a status label. Each
 * activation refreshes the panel, the start hint, the count of critical checks, the service-mode
 * button and the caption. Closing saves the placement and the active tab. The caption holds the
 * version, the client name and an optional demo mark; the name comes from an optional reader and
 * keeps its last value when the reader yields none.
 */
#include "app/ui/TF_Tekvora.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/Dates.h"
#include "app/SettingsMarkers.h"
#include "app/UserPrompt.h"
#include "app/ui/FormStorage.h"
#include "app/ui/WindowPlacement.h"
#include "backup/BackupLeftovers.h"
#include "checks/CheckRun.h"
#include "checks/ChecksTexts.h"
#include "db/Database.h"
#include "masterdata/ClientContent.h"
#include "stats/ui/StartHint.h"
#include "stats/ui/StatsPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tekvora::app {

namespace {

const QString kSection = QStringLiteral("Tekvora");
const QString kActivePage = QStringLiteral("PageControl1.ActivePage");
const QString kNotice = QStringLiteral("Zeiterfassung mit Barcode-Scanner");
constexpr QRect kInitialGeometry(0, 0, 1024, 800);

// A new FormStorage per call, over whatever settings file the client directories name at that
// moment.
app::FormStorage storage(const app::AppState &state)
{
    return app::FormStorage(state.dirs.settingsFile(), kSection);
}

} // namespace

TF_Tekvora::TF_Tekvora(app::AppState &state, app::UserPrompt &prompt, QWidget *parent)
    : QMainWindow(parent),
      m_state(state),
      m_prompt(prompt),
      m_store(db::database()),
      m_panel(new stats::StatsPanel(m_store, prompt, this)),
      m_printDialogs(stats::statsPrintDialogs(m_store, this, prompt))
{
    setObjectName(QStringLiteral("TF_Tekvora"));
    app::setFrameRect(*this, kInitialGeometry);
    // A pending reset must go before the placement is read.
    if (const app::Result<> processed = app::processMarkers(m_state.dirs); !processed)
        prompt.error(processed.errorText());
    // What a killed backup left, such as a full copy of the store, goes at the next start.
    if (const app::Result<int> removed =
            backup::removeBackupLeftovers({m_state.dirs.backupDir(), m_state.dirs.exportDir()}, m_state.dirs.tempDir());
        !removed)
        prompt.error(removed.errorText());
    storage(m_state).restorePlacement(*this);

    // buildToolBar fills m_firstSteps and creates m_editButton and m_emptyTablesButton; the start
    // hint, the step connections, enableEditing and activated() all use them, so these calls must
    // stay first.
    buildMenus();
    buildToolBar();
    m_startHint = new stats::StartHint(m_firstSteps, this);
    // After the step's window has closed: the hint goes once the client has sites or staff.
    for (QAction *step : m_firstSteps)
        connect(step, &QAction::triggered, this, &TF_Tekvora::updateStartHint);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_startHint);
    layout->addWidget(m_panel, 1);
    setCentralWidget(central);
    // The edit entry and button are enabled only while the panel's sites have rows.
    const auto enableEditing = [this](bool haveRows) {
        m_editMenuItem->setEnabled(haveRows);
        m_editButton->setEnabled(haveRows);
    };
    connect(m_panel, &stats::StatsPanel::sitesRowsChanged, this, enableEditing);
    m_checkStatus = new QLabel(this);
    m_checkStatus->setObjectName(QStringLiteral("lblPruefpunkte"));
    statusBar()->addWidget(m_checkStatus);
    connect(m_panel, &stats::StatsPanel::sitesRowsChanged, this, &TF_Tekvora::updateCheckStatus);
    // A stored index outside the panel's tabs, or a value that is not a number (toInt gives 0),
    // opens the first tab.
    const int page = storage(m_state).value(kActivePage, 0).toInt();
    m_panel->tabs()->setCurrentIndex(page >= 0 && page < m_panel->tabs()->count() ? page : 0);
    m_panel->refresh();
    // Called once by hand so the window is up to date before its first activation event.
    activated();
}

// The client number in the caption is always "0001", whatever the client.
QString TF_Tekvora::captionFor(const QString &programVersion, const QString &clientName, bool demo)
{
    return (demo ? texts::demoCaptionMark : QString()) + QStringLiteral("Tekvora  ") + programVersion
           + QStringLiteral("      ") + kNotice + QStringLiteral("     ( Mandant 0001 : ") + clientName
           + QStringLiteral(" )");
}

void TF_Tekvora::setClientNameReader(ClientNameReader reader)
{
    m_readClientName = std::move(reader);
    refreshCaption();
}

// The name goes into the shared startup state, so a reader returning nullopt leaves the last known
// name in the caption.
void TF_Tekvora::refreshCaption()
{
    if (m_readClientName) {
        if (const std::optional<QString> name = m_readClientName())
            m_state.startup.clientName = *name;
    }
    setWindowTitle(captionFor(m_state.startup.programVersion, m_state.startup.clientName, m_state.startup.demo));
}

void TF_Tekvora::updateStartHint()
{
    m_startHint->setVisible(masterdata::isNewClient(m_store));
}

void TF_Tekvora::updateCheckStatus()
{
    const stats::StatsPeriod month = stats::StatsPeriod::monthOf(m_panel->period().start);
    // Counts critical findings for the whole month containing the panel's period start, checked as
    // of today.
    const app::Result<int> critical = checks::criticalCount(m_store, month, QDate::currentDate());
    // A store that cannot be checked (no master data yet) shows nothing here; the list itself says why.
    m_checkStatus->setText(
        critical ? checks::texts::criticalInMonth(critical.value(), app::monthName(month.start.month())) : QString());
}

void TF_Tekvora::activated()
{
    m_panel->activate();
    updateStartHint();
    updateCheckStatus();
    m_emptyTablesButton->setVisible(m_state.startup.serviceMode);
    refreshCaption();
}

void TF_Tekvora::changeEvent(QEvent *event)
{
    // ActivationChange comes on gaining and on losing activation; only gaining it refreshes. The
    // base class still gets every event.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
    QMainWindow::changeEvent(event);
}

void TF_Tekvora::closeEvent(QCloseEvent *event)
{
    // Both values go through separate temporary storages over the same section.
    storage(m_state).savePlacement(*this);
    storage(m_state).setValue(kActivePage, m_panel->tabs()->currentIndex());
    QMainWindow::closeEvent(event);
}

} // namespace tekvora::app
