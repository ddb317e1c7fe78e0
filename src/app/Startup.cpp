/*
 * Startup::run fills the shared AppState in a fixed order. It copies the parsed switches, points
 * the ClientDirs at client 1 or the demo, and prepares those directories. It then sets the
 * version, global formats and editor font, then takes the single-instance lock, whose name depends
 * on the version. The optional database-check and data-module hooks run after that, and a failure
 * in either releases the lock before its error is returned. Problems the steps went on without
 * accumulate in m_problems for the caller.
 */
#include "app/Startup.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ClientSetup.h"
#include "app/DefaultFont.h"
#include "app/GlobalFormats.h"
#include "app/PrivateDir.h"
#include "app/ProgramRoot.h"
#include "app/ProgramVersion.h"
#include "app/UserPrompt.h"
#include "platform/SingleInstanceLock.h"

#include <QCoreApplication>

namespace tekvora::app {

namespace {
// The only client number this start-up uses.
constexpr int kClient = 1;
}

Startup::Startup(AppState &state, PrivateDir &privateDir, UserPrompt &prompt)
    : m_state(state), m_privateDir(privateDir), m_prompt(prompt)
{
}

Startup::~Startup() = default;

QString Startup::instanceLockName(const QString &programVersion)
{
    return QStringLiteral("Tekvora ") + programVersion;
}

ClientDirs Startup::clientDirsFor(const StartupArguments &arguments)
{
    const QString root = programRoot(arguments.root);
    if (arguments.demo)
        return ClientDirs(demoRoot(root), kClient, demoSettingsDirectory());
    return ClientDirs(root, kClient);
}

Result<bool> Startup::run(const QStringList &arguments)
{
    m_privateDir.release();
    // problems() reflects only the latest run, because the list is cleared at its start.
    m_problems.clear();

    const StartupArguments switches = parseStartupArguments(arguments);
    StartupState &startup = m_state.startup;
    startup.singleInstance = switches.singleInstance;
    startup.soundOn = switches.soundOn;
    startup.serviceMode = switches.serviceMode;
    startup.demo = switches.demo;

    m_state.dirs = clientDirsFor(switches);
    const Result<QStringList> prepared = prepareClientDirs(m_state.dirs, m_privateDir, m_prompt);
    // A directory preparation failure ends the run before any lock is taken, so there is nothing
    // to release here.
    if (!prepared)
        return prepared.error();
    m_problems << prepared.value();

    // The version must be set before takeInstanceLock, which uses it in both the lock name and the
    // "already running" message.
    startup.programVersion = programVersionText(builtVersion());
    applyGlobalFormats();
    startup.defaultEditorFont = readDefaultEditorFont(m_state.dirs.defaultFontFile());

    // This returns false rather than an Error, because takeInstanceLock has already informed the
    // user.
    if (startup.singleInstance && !takeInstanceLock())
        return false;

    // An empty std::function converts to false, so an unset hook skips its step.
    if (checkDatabases) {
        const Result<QStringList> checked = checkDatabases(m_state.dirs, m_prompt);
        if (!checked) {
            releaseInstanceLock();
            return checked.error();
        }
        m_problems << checked.value();
    }
    // Let the progress window of the database check go before the main window is built.
    QCoreApplication::processEvents();

    if (openDataModule)
        if (const Result<> opened = openDataModule(m_state.dirs, m_prompt); !opened) {
            releaseInstanceLock();
            return opened.error();
        }
    return true;
}

bool Startup::takeInstanceLock()
{
    m_instanceLock = std::make_unique<platform::SingleInstanceLock>(m_state.dirs.settingsDir(),
                                                                    instanceLockName(m_state.startup.programVersion));
    if (m_instanceLock->tryAcquire())
        return true;
    // Dropping the lock object here means a later releaseInstanceLock call does nothing.
    m_instanceLock.reset();
    m_prompt.inform(texts::alreadyRunning(m_state.startup.programVersion));
    return false;
}

void Startup::releaseInstanceLock()
{
    if (m_instanceLock)
        m_instanceLock->release();
}

} // namespace tekvora::app
