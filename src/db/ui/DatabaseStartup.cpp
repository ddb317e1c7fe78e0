/*
 * Wires the database steps of program start-up into app::Startup as two callbacks. checkDatabases
 * runs a ClientUpgrade that reports through a message-list progress window, and returns its
 * problem list or a failure text. openDataModule opens the main database in the client's data
 * directory. The lambdas capture state and privateDir by reference, so both must outlive every
 * call the Startup makes.
 */
#include "db/ui/DatabaseStartup.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/Startup.h"
#include "db/ClientUpgrade.h"
#include "db/Database.h"
#include "db/ui/MessListProgress.h"

namespace tekvora::db {

void connectDatabaseStartup(app::Startup &startup, app::AppState &state, app::PrivateDir &privateDir)
{
    // The ClientDirs argument is ignored; the upgrade uses state.dirs.
    startup.checkDatabases = [&state, &privateDir](const app::ClientDirs &,
                                                   app::UserPrompt &prompt) -> app::Result<QStringList> {
        MessListProgress progress;
        ClientUpgrade upgrade(state.dirs, privateDir, state.startup.programVersion, prompt, progress);
        if (const app::Result<> done = upgrade.run(); !done)
            return app::failure(app::texts::databasesNotPrepared(done.errorText()));
        return upgrade.problems();
    };
    startup.openDataModule = [](const app::ClientDirs &dirs, app::UserPrompt &) {
        return openMainDatabase(dirs.dataDir());
    };
}

} // namespace tekvora::db
