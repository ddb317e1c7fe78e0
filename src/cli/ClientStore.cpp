#include "cli/ClientStore.h"

#include "app/ProgramRoot.h"
#include "cli/CliCommand.h"
#include "db/Database.h"
#include "db/DbTexts.h"

namespace tekvora::cli {

ClientStore::ClientStore(CliContext &ctx) : m_dirs(app::programRoot(ctx.root))
{
    const app::Result<void> opened = db::openDatabase(db::kConnectionName, m_dirs.dataDir());
    if (!opened.ok())
        ctx.err << db::texts::storeNotOpened(db::kConnectionName, m_dirs.dataDir(), opened.errorText()) << Qt::endl;
    m_open = opened.ok();
}

ClientStore::~ClientStore()
{
    if (m_open)
        db::closeDatabase();
}

} // namespace tekvora::cli
