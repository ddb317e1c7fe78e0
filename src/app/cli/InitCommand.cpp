/*
 * Registers the "init" command, which accepts no arguments except help. It prepares the client's
 * directories under the root, upgrades the databases to the product version, and checks that the
 * main database opens before it prints where resources come from. Each failing step prints its
 * text and returns ExitFailed, so a script sees a non-zero exit.
 */
#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "cli/ClientStore.h"
#include "app/PrivateDir.h"
#include "app/UserPrompt.h"
#include "Version.h"
#include "cli/CliCommand.h"
#include "db/ClientUpgrade.h"
#include "db/Database.h"
#include "db/TextUpgradeProgress.h"
#include "db/DbTexts.h"

#include <QFileInfo>

namespace tekvora::cli {

namespace {

void printHelp(QTextStream &out)
{
    out << app::texts::initUsage;
}

int runInit(CliContext &ctx, const QStringList &args)
{
    if (wantsHelp(args)) {
        printHelp(ctx.out);
        return ExitOk;
    }
    // Any argument other than help is a usage error, and only the first one is reported.
    if (!args.isEmpty()) {
        ctx.err << app::texts::unknownArgument(args.first()) << Qt::endl;
        return ExitUsage;
    }
    app::ClientDirs dirs(ctx.root);
    app::PrivateDir privateDir;
    if (!prepareClient(ctx, dirs, privateDir)) {
        ctx.err << "Der Mandant 0001 kann nicht vorbereitet werden." << Qt::endl;
        return ExitFailed;
    }
    db::TextUpgradeProgress progress(ctx.out);
    db::ClientUpgrade upgrade(dirs, privateDir, QStringLiteral(TEKVORA_PRODUCT_VERSION), ctx.prompt, progress);
    const app::Result<> upgraded = upgrade.run();
    // The problems the upgrade collected are shown whether or not it succeeded.
    for (const QString &problem : upgrade.problems())
        ctx.prompt.error(problem);
    if (!upgraded) {
        ctx.err << app::texts::databasesNotPrepared(upgraded.errorText()) << Qt::endl;
        return ExitFailed;
    }
    // As the program does next: a store that does not open is reported, never called prepared.
    if (const app::Result<> opened = db::openMainDatabase(dirs.dataDir()); !opened) {
        ctx.prompt.error(opened.errorText());
        return ExitFailed;
    }
    // Closed again at once, because the open only tests that the store works.
    db::closeDatabase();
    // Where the manual pages and sounds come from: the root, else the installation.
    ctx.out << app::texts::resourceDirs(dirs.manualDir(), QFileInfo(dirs.soundFile(0)).path() + u'/') << Qt::endl;
    ctx.out << app::texts::clientPrepared << dirs.root() << Qt::endl;
    return ExitOk;
}

RegisterCliCommand registration{
    {QStringLiteral("init"), QStringLiteral("Verzeichnisse des Mandanten anlegen"), &runInit}};

} // namespace

} // namespace tekvora::cli
