/*
 * Holds the registry of "backup" subcommands and the helpers they share for options, client
 * preparation and exit codes. Each RegisterBackupSubcommand object appends to one list, which
 * runBackupCommand searches by name. CliOptions::parse turns arguments into value options, flags
 * and positionals. usageFailure and failed map wrong calls and errors to stderr text and exit
 * codes.
 */
#include "backup/cli/BackupCliSupport.h"

#include "app/AppTexts.h"
#include "cli/ClientStore.h"
#include "app/UserPrompt.h"

namespace tekvora::backup::cli {

QList<BackupSubcommand> &backupSubcommands()
{
    // A function-local static is built on first use, so registrations running from other files'
    // static initializers always find the list constructed.
    static QList<BackupSubcommand> subcommands;
    return subcommands;
}

RegisterBackupSubcommand::RegisterBackupSubcommand(BackupSubcommand subcommand)
{
    backupSubcommands().append(std::move(subcommand));
}

bool CliClient::prepare(tekvora::cli::CliContext &ctx)
{
    // The directories are reset to the context's root before prepareClient fills in the private
    // directory.
    dirs = app::ClientDirs(ctx.root);
    return tekvora::cli::prepareClient(ctx, dirs, privateDir);
}

app::Result<CliOptions> CliOptions::parse(const QStringList &args, const QStringList &valueOptions,
                                          const QStringList &flags)
{
    CliOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Only a "--" prefix marks an option, so "-x" or "-" count as positional.
        if (!arg.startsWith(QLatin1String("--")))
            options.m_positional << arg;
        else if (flags.contains(arg))
            options.m_flags << arg;
        else if (!valueOptions.contains(arg))
            return app::failure(app::texts::unknownArgument(arg));
        else if (i + 1 >= args.size())
            return app::failure(app::texts::optionNeedsValue(arg));
        else
            options.m_values.insert(arg, args.at(++i));
    }
    return options;
}

int usageFailure(tekvora::cli::CliContext &ctx, const app::Result<CliOptions> &parsed, const QString &fallback,
                 const QString &subcommand)
{
    ctx.err << (parsed ? fallback : parsed.errorText()) << " (tekvora-cli backup " << subcommand << " --help)"
            << Qt::endl;
    return tekvora::cli::ExitUsage;
}

int failed(tekvora::cli::CliContext &ctx, const app::Error &error)
{
    ctx.prompt.error(error.text);
    // A code of zero or below becomes ExitFailed, so a failure never exits with 0.
    return error.code > 0 ? error.code : tekvora::cli::ExitFailed;
}

} // namespace tekvora::backup::cli
