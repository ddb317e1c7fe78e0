/*
 * Opens the client store for as long as a command runs and prepares the client directories,
 * reporting every problem on the error stream.
 */
#include "cli/ClientStore.h"

#include "app/ClientSetup.h"
#include "app/ProgramRoot.h"
#include "cli/CliCommand.h"
#include "db/Database.h"
#include "db/DbTexts.h"

namespace tekvora::cli {

ClientStore::ClientStore(CliContext &ctx) : m_dirs(app::programRoot(ctx.root))
{
    // m_dirs is declared before m_open and is initialised in the member list, so dataDir() is
    // usable here.
    const app::Result<void> opened = db::openDatabase(db::kConnectionName, m_dirs.dataDir());
    if (!opened.ok())
        ctx.err << db::texts::storeNotOpened(db::kConnectionName, m_dirs.dataDir(), opened.errorText()) << Qt::endl;
    m_open = opened.ok();
}

bool prepareClient(CliContext &ctx, app::ClientDirs &dirs, app::PrivateDir &privateDir)
{
    const app::Result<QStringList> prepared = app::prepareClientDirs(dirs, privateDir, ctx.prompt);
    // The problems the setup went on without are printed only on success; on failure valueOr gives
    // an empty list and only the error text follows.
    for (const QString &problem : prepared.valueOr({}))
        ctx.err << problem << Qt::endl;
    if (!prepared)
        ctx.err << prepared.errorText() << Qt::endl;
    return prepared.ok();
}

ClientStore::~ClientStore()
{
    // Only a store this object opened is closed, so a failed open leads to no close call.
    if (m_open)
        db::closeDatabase();
}

} // namespace tekvora::cli
