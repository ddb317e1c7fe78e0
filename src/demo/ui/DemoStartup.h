#pragma once

#include "demo/DemoRoot.h"
#include "demo/LiveScanner.h"

namespace tekvora::app {
struct AppState;
class PrivateDir;
class Startup;
struct StartupArguments;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::demo {

/// "tekvora --demo": the demo client beside the data root, filled before the main window opens, with an
/// emulated scanner that holds today's live shift for as long as the program runs.
class DemoStartup
{
public:
    DemoStartup(app::AppState &state, app::PrivateDir &privateDir);

    /// Claims the demo root before the start-up writes into it; false after telling why (the program ends).
    bool claimRoot(const app::StartupArguments &arguments, app::UserPrompt &prompt);
    /// Makes the start-up's database step set up and fill the demo client, in a progress window.
    void hookInto(app::Startup &startup);
    /// Starts the emulated scanner; when it cannot start, the user is told and the demo runs without it.
    void startLiveScanner(app::UserPrompt &prompt);

private:
    app::AppState &m_state;
    app::PrivateDir &m_privateDir;
    DemoMarker m_marker;
    LiveScanner m_scanner;
};

} // namespace tekvora::demo
