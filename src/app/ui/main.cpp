#include "app/AppState.h"
#include "app/PrivateDir.h"
#include "app/Startup.h"
#include "app/ui/DialogPrompt.h"
#include "app/ui/QtTranslations.h"
#include "backup/ui/VaultSeam.h"
#include "db/ClientName.h"
#include "db/Database.h"
#include "db/SessionMarker.h"
#include "db/ui/DatabaseStartup.h"
#include "demo/ui/DemoStartup.h"
#include "ftp/ui/FtpVault.h"
#include "app/ui/TF_Tekvora.h"

#include <QApplication>
#include <QIcon>
#include <QScopeGuard>

#include <cstdio>
#include <optional>

using namespace tekvora;

namespace {

// Start-up messages also go to stderr, so whoever started the program from a shell or a script
// learns why it ended. Everything else is the windows' prompt, so no question goes unasked.
class StartupPrompt : public app::DialogPrompt
{
public:
    void inform(const QString &text) override
    {
        echo(text);
        DialogPrompt::inform(text);
    }
    void error(const QString &text) override
    {
        echo(text);
        DialogPrompt::error(text);
    }

private:
    static void echo(const QString &text)
    {
        std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
        std::fflush(stderr);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tekvora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tekvora/tekvora.svg")));
    app::loadQtGermanTranslations();

    StartupPrompt prompt;
    app::AppState &state = app::appState();
    app::PrivateDir privateDir;
    app::Startup startup(state, privateDir, prompt);
    db::connectDatabaseStartup(startup, state, privateDir);
    const QStringList arguments = QApplication::arguments().mid(1);
    std::optional<demo::DemoStartup> demoStartup;
    if (const app::StartupArguments switches = app::parseStartupArguments(arguments); switches.demo) {
        demoStartup.emplace(state, privateDir);
        if (!demoStartup->claimRoot(switches, prompt))
            return 1;
        demoStartup->hookInto(startup);
    }
    try {
        const app::Result<bool> started = startup.run(arguments);
        for (const QString &problem : startup.problems())
            prompt.error(problem);
        if (!started)
            prompt.error(started.errorText());
        if (!started.valueOr(false))
            return 1;
        // Marks this copy as working on the data directory: restores refuse while others are, and the
        // about box lists them.
        const db::SessionMarker session(state.dirs.dataDir());
        // The "Tresor" destination of the backup dialogs goes to the FTP vault.
        ftp::FtpVault vault(db::database(), state.dirs, prompt);
        backup::setVault(&vault);
        const auto uninstallVault = qScopeGuard([] { backup::setVault(nullptr); });
        app::TF_Tekvora mainWindow(state, prompt);
        mainWindow.setClientNameReader([] { return db::readClientName(db::database()); });
        mainWindow.show();
        if (demoStartup)
            demoStartup->startLiveScanner(prompt);
        return QApplication::exec();
    } catch (...) {
        // Whatever escaped ends the program quietly; the next start must not find the lock held.
        startup.releaseInstanceLock();
        return 1;
    }
}
