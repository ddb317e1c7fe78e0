/*
 * Ties the demo into the GUI start-up. claimRoot stores the demo marker. hookInto replaces the
 * start-up's database step with the demo fill. startLiveScanner runs the emulator and records
 * today as the live day in the marker. The fill and the scanner both read m_marker, so claimRoot
 * has to succeed first.
 */
#include "demo/ui/DemoStartup.h"

#include "app/AppState.h"
#include "app/Startup.h"
#include "app/UserPrompt.h"
#include "db/ui/MessListProgress.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoClient.h"
#include "demo/ui/DemoProgressDialog.h"

namespace tekvora::demo {

namespace {
constexpr int kMonths = 3;
}

DemoStartup::DemoStartup(app::AppState &state, app::PrivateDir &privateDir) : m_state(state), m_privateDir(privateDir)
{
}

bool DemoStartup::claimRoot(const app::StartupArguments &arguments, app::UserPrompt &prompt)
{
    // The GUI always asks for seed 1. The marker returned, which carries any seed an existing demo
    // keeps, is what later steps use.
    const app::Result<DemoMarker> claimed = claimDemoRoot(app::Startup::clientDirsFor(arguments).root(), 1);
    if (!claimed) {
        prompt.error(claimed.errorText());
        return false;
    }
    m_marker = claimed.value();
    return true;
}

void DemoStartup::hookInto(app::Startup &startup)
{
    // The lambda captures this, so this object must outlive the start-up's call to checkDatabases.
    startup.checkDatabases = [this](const app::ClientDirs &, app::UserPrompt &prompt) -> app::Result<QStringList> {
        db::MessListProgress upgradeProgress;
        DemoProgressDialog progress;
        const app::Result<DemoSummary> filled = setUpDemoClient(
            m_state.dirs, m_privateDir, m_marker, DemoRequest::monthsUpTo(kMonths, QDate::currentDate().addDays(-1)),
            m_state.startup.programVersion, prompt, upgradeProgress, progress);
        if (!filled)
            return filled.error();
        // Re-reads the marker the fill may have updated, and keeps the previous one if it cannot
        // be read.
        m_marker = readDemoMarker(m_state.dirs.root()).value_or(m_marker);
        return QStringList();
    };
}

void DemoStartup::startLiveScanner(app::UserPrompt &prompt)
{
    const QDateTime now = QDateTime::currentDateTime();
    const app::Result<QString> started =
        m_scanner.start(scannerEmulatorProgram(), m_state.dirs, demoCatalog(), m_marker.seed, now);
    if (!started) {
        prompt.error(started.errorText());
        return;
    }
    // The next fill leaves this shift out: it is the scanner's.
    m_marker.liveDay = now.date();
    // A failed marker write is only reported; the emulator keeps running.
    if (const app::Result<> written = writeDemoMarker(m_state.dirs.root(), m_marker); !written)
        prompt.error(written.errorText());
}

} // namespace tekvora::demo
