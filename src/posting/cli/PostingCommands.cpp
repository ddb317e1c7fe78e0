/*
 * Registers the "process", "check" and "post" subcommands of the scan command through static
 * RegisterScanSubcommand objects. Each handler answers --help first and rejects unexpected
 * arguments with ExitUsage. It then opens the client store, returns ExitFailed when the store is
 * not open, and works on the global db::database(). process makes sure Scanimp exists, loads the
 * scan settings into the standard numbers, runs processScanFile and prints its problems, notes,
 * listing and summary. check and post pass the work to runScanCheck and runScanPosting and report
 * their error text.
 */
#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ProgramRoot.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/AutoBackup.h"
#include "cli/CliCommand.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "db/TableCreation.h"
#include "posting/PostingActions.h"
#include "posting/PostingTexts.h"
#include "posting/ScanProcessing.h"
#include "scanner/ScanFile.h"
#include "scanner/ScanSettings.h"
#include "scanner/StandardNumbers.h"
#include "scanner/cli/ScanSubcommand.h"

#include <QDateTime>
#include <QDir>

using tekvora::cli::CliContext;
using tekvora::cli::ExitFailed;
using tekvora::cli::ExitOk;
using tekvora::cli::ExitUsage;

namespace tekvora::posting::cli {

namespace {

bool hasTable(const QString &name)
{
    // Names are compared without case, so an existing "scanimp" counts as Scanimp and is not
    // created again.
    return db::database().tables().contains(name, Qt::CaseInsensitive);
}

int runProcess(CliContext &ctx, const QStringList &args)
{
    if (tekvora::cli::wantsHelp(args)) {
        ctx.out << texts::processUsage;
        return ExitOk;
    }
    QString file;
    // Only "--file <path>" is accepted, and a repeated --file keeps the last path. A trailing
    // "--file" without a path falls into the else branch and is reported as unknown.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--file") && i + 1 < args.size()) {
            file = args[++i];
        } else {
            ctx.err << app::texts::unknownArgument(args[i]) << " (scan process --help)" << Qt::endl;
            return ExitUsage;
        }
    }
    tekvora::cli::ClientStore store(ctx);
    if (!store.isOpen())
        return ExitFailed;
    // The table is created on first use so the run has somewhere to insert. A creation failure
    // stops before the scan file is touched.
    if (!hasTable(QStringLiteral("Scanimp"))) {
        const app::Result<void> created = db::createScanimpTable(db::database());
        if (!created.ok()) {
            ctx.prompt.error(created.errorText());
            return ExitFailed;
        }
    }
    const QString scanDir = store.dirs().scanDir();
    // The defaults for loadScanSettings are an empty first field and the current standard site and
    // person numbers as text.
    const scanner::ScanSettings current{QString(), QString::number(scanner::standardNumbers().site),
                                        QString::number(scanner::standardNumbers().person)};
    const app::Result<scanner::ScanSettings> loaded =
        scanner::loadScanSettings(scanner::scanSettingsPath(scanDir), current);
    // A settings read failure is reported but does not stop the run. The standard numbers then
    // come from unreadScanSettings(current).
    if (!loaded)
        ctx.prompt.error(loaded.errorText());
    // This comes before the request is built, because the request reads scanner::standardNumbers()
    // again.
    scanner::takeStandardNumbers(loaded.valueOr(scanner::unreadScanSettings(current)));
    // Without --file, the scan file path is derived from the client's scan directory. The current
    // time stamps the archive name and the processed-file record.
    const ScanProcessingRequest request{db::database(), file.isEmpty() ? scanner::scanFilePath(scanDir) : file,
                                        scanner::standardNumbers(), QDateTime::currentDateTime()};
    const ScanProcessingResult result = processScanFile(request, ctx.prompt);
    // Problems are shown before notes, then the listing and the summary go to standard output.
    for (const QString &problem : result.problems)
        ctx.prompt.error(problem);
    for (const QString &note : result.notes)
        ctx.prompt.inform(note);
    for (const QString &line : result.listing)
        ctx.out << line << '\n';
    ctx.out << texts::processedSummary(result.barcodeCount, result.deviceId, result.recordCount) << Qt::endl;
    // The exit is ExitOk only when records were saved and the file archived. An already processed
    // file, or one without records, exits with ExitFailed even when it was archived.
    return result.ok() ? ExitOk : ExitFailed;
}

int runCheck(CliContext &ctx, const QStringList &args)
{
    if (tekvora::cli::wantsHelp(args)) {
        ctx.out << texts::checkUsage;
        return ExitOk;
    }
    if (!args.isEmpty()) {
        ctx.err << app::texts::unknownArgument(args.first()) << " (scan check --help)" << Qt::endl;
        return ExitUsage;
    }
    tekvora::cli::ClientStore store(ctx);
    if (!store.isOpen())
        return ExitFailed;
    app::ProgressSink progress;
    if (const app::Result<> checked = runScanCheck(db::database(), ctx.prompt, progress); !checked) {
        ctx.prompt.error(checked.errorText());
        return ExitFailed;
    }
    return ExitOk;
}

int runPost(CliContext &ctx, const QStringList &args)
{
    if (tekvora::cli::wantsHelp(args)) {
        ctx.out << texts::postUsage;
        return ExitOk;
    }
    if (!args.isEmpty()) {
        ctx.err << app::texts::unknownArgument(args.first()) << " (scan post --help)" << Qt::endl;
        return ExitUsage;
    }
    tekvora::cli::ClientStore store(ctx);
    if (!store.isOpen())
        return ExitFailed;
    app::ProgressSink progress;
    // The backup is passed as a callable, so runScanPosting decides whether and when it runs. Its
    // timestamp is taken at that moment.
    const auto autoBackup = [&] {
        return backup::autoBackupBeforePosting(db::database(), store.dirs(), ctx.prompt, QDateTime::currentDateTime());
    };
    if (const app::Result<> posted = runScanPosting(db::database(), ctx.prompt, progress, autoBackup); !posted) {
        ctx.prompt.error(posted.errorText());
        return ExitFailed;
    }
    return ExitOk;
}

// These namespace-scope objects register the handlers during static initialisation; no other call
// is needed to make the subcommands known.
const scanner::cli::RegisterScanSubcommand processRegistration{
    {QStringLiteral("process"), texts::processSummary, &runProcess}};
const scanner::cli::RegisterScanSubcommand checkRegistration{{QStringLiteral("check"), texts::checkSummary, &runCheck}};
const scanner::cli::RegisterScanSubcommand postRegistration{{QStringLiteral("post"), texts::postSummary, &runPost}};

} // namespace

} // namespace tekvora::posting::cli
