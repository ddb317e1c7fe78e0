#include "backup/cli/BackupCliSupport.h"

#include "app/AppTexts.h"
#include "app/ClientSetup.h"
#include "app/UserPrompt.h"

namespace tekvora::backup::cli {

QList<BackupSubcommand> &backupSubcommands()
{
    static QList<BackupSubcommand> subcommands;
    return subcommands;
}

RegisterBackupSubcommand::RegisterBackupSubcommand(BackupSubcommand subcommand)
{
    backupSubcommands().append(std::move(subcommand));
}

bool CliClient::prepare(tekvora::cli::CliContext &ctx)
{
    dirs = app::ClientDirs(ctx.root);
    return app::prepareClientDirs(dirs, privateDir, ctx.prompt);
}

bool CliOptions::parse(const QStringList &args, const QStringList &valueOptions, const QStringList &flags,
                       QString *error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            m_positional << arg;
        } else if (flags.contains(arg)) {
            m_flags << arg;
        } else if (!valueOptions.contains(arg)) {
            *error = app::texts::unknownArgument(arg);
            return false;
        } else if (i + 1 >= args.size()) {
            *error = app::texts::optionNeedsValue(arg);
            return false;
        } else {
            m_values.insert(arg, args.at(++i));
        }
    }
    return true;
}

int usageFailure(tekvora::cli::CliContext &ctx, const QString &error, const QString &fallback,
                 const QString &subcommand)
{
    ctx.err << (error.isEmpty() ? fallback : error) << " (tekvora-cli backup " << subcommand << " --help)" << Qt::endl;
    return tekvora::cli::ExitUsage;
}

int failed(tekvora::cli::CliContext &ctx, const app::Error &error)
{
    ctx.prompt.error(error.text);
    return error.code > 0 ? error.code : tekvora::cli::ExitFailed;
}

} // namespace tekvora::backup::cli
