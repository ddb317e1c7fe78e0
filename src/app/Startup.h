#pragma once

#include "app/ClientDirs.h"
#include "app/Result.h"
#include "app/StartupArguments.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace tekvora::platform {
class SingleInstanceLock;
}

namespace tekvora::app {

struct AppState;
class PrivateDir;
class UserPrompt;

/// The program's start before its windows: switches, the directories of client 1, the version,
/// the global formats, the editor font, the single-instance lock, the database check and the data
/// module. The database and data-module steps are hooks their subsystems fill in; an empty hook
/// has nothing to do. The windows and the event loop follow in main().
class Startup
{
public:
    Startup(AppState &state, PrivateDir &privateDir, UserPrompt &prompt);
    ~Startup();

    /// Checks and, if needed, creates or upgrades the client's databases; answers with what it went on
    /// without. A failure ends the program with its text.
    std::function<Result<QStringList>(const ClientDirs &, UserPrompt &)> checkDatabases;
    /// Opens the database connection of the client (the data module); a failure ends the program.
    std::function<Result<>(const ClientDirs &, UserPrompt &)> openDataModule;

    /// Runs every step up to the windows; false when another copy runs already (the user was told), a
    /// failure when the program has to end for its reason.
    Result<bool> run(const QStringList &arguments);
    /// What the start went on without (directories not created, paths refused, upgrade leftovers), for
    /// the caller to show once the run is over.
    const QStringList &problems() const { return m_problems; }

    /// Lets another copy of the same version start; the failure paths call it before ending.
    void releaseInstanceLock();

    /// Name of the single-instance lock: "Tekvora " + version.
    static QString instanceLockName(const QString &programVersion);

    /// The directories of client 1 the arguments ask for: below the data root, or for "--demo" below the
    /// demo root with the demo's own settings directory.
    static ClientDirs clientDirsFor(const StartupArguments &arguments);

private:
    bool takeInstanceLock();

    AppState &m_state;
    PrivateDir &m_privateDir;
    UserPrompt &m_prompt;
    std::unique_ptr<platform::SingleInstanceLock> m_instanceLock;
    QStringList m_problems;
};

} // namespace tekvora::app
