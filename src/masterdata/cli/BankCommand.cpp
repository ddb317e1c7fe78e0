#include "app/ProgressSink.h"
#include "app/AppTexts.h"
#include "app/UserPrompt.h"
#include "cli/ClientStore.h"
#include "cli/CliCommand.h"
#include "db/Database.h"
#include "masterdata/BankList.h"
#include "masterdata/MasterDataTexts.h"

namespace tekvora::cli {

namespace {

void printHelp(QTextStream &out)
{
    out << masterdata::texts::banksUsage;
}

int importBanks(CliContext &ctx, const QString &path)
{
    // A refused confirmation ends with the failure code, not with success.
    if (!ctx.prompt.confirm(masterdata::texts::bankImportQuestion, app::UserPrompt::Preset::No))
        return ExitFailed;
    // The import reports its progress to a sink that shows nothing.
    app::ProgressSink quiet;
    const app::Result<int> imported = masterdata::importBankList(path, db::database(), quiet);
    if (!imported) {
        ctx.err << imported.errorText() << Qt::endl;
        return ExitFailed;
    }
    ctx.out << app::texts::recordsTransferred(imported.value()) << Qt::endl;
    return ExitOk;
}

int runBanks(CliContext &ctx, const QStringList &args)
{
    if (wantsHelp(args)) {
        printHelp(ctx.out);
        return ExitOk;
    }
    const QString action = args.value(0);
    // list takes exactly one argument and import exactly two; "import" alone or "list x" is a
    // usage error.
    if (!((action == QLatin1String("list") && args.size() == 1)
          || (action == QLatin1String("import") && args.size() == 2))) {
        printHelp(ctx.err);
        return ExitUsage;
    }
    const ClientStore store(ctx);
    if (!store.isOpen())
        return ExitFailed;
    if (action == QLatin1String("import"))
        return importBanks(ctx, args[1]);
    for (const masterdata::Bank &bank : masterdata::readBanks(db::database()))
        ctx.out << bank.code << '\t' << bank.name << '\n';
    ctx.out.flush();
    return ExitOk;
}

RegisterCliCommand registration{{QStringLiteral("banks"),
                                 QStringLiteral("Bankenliste ausgeben oder aus der Bundesbank-Datei ersetzen"),
                                 &runBanks}};

} // namespace

} // namespace tekvora::cli
