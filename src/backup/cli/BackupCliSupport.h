#pragma once

#include "app/ClientDirs.h"
#include "app/PrivateDir.h"
#include "app/Result.h"
#include "cli/CliCommand.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// What the subcommands of "tekvora-cli backup" share.
namespace tekvora::backup::cli {

/// One word after "tekvora-cli backup".
struct BackupSubcommand
{
    QString name;
    QString summary;
    QString usage; ///< the whole text of "backup NAME --help"
    std::function<int(tekvora::cli::CliContext &, const QStringList &args)> run;
};

QList<BackupSubcommand> &backupSubcommands();

struct RegisterBackupSubcommand
{
    explicit RegisterBackupSubcommand(BackupSubcommand subcommand);
};

/// The client's directories prepared as the program start prepares them (an interrupted restore
/// is completed or undone, the paths file read); false when the data directory cannot be had.
struct CliClient
{
    app::ClientDirs dirs;
    app::PrivateDir privateDir;

    bool prepare(tekvora::cli::CliContext &ctx);
};

/// Options of the form "--name VALUE" and flags "--name"; everything else is positional.
class CliOptions
{
public:
    /// The options of the arguments; the message for an unknown option or a value missing.
    static app::Result<CliOptions> parse(const QStringList &args, const QStringList &valueOptions,
                                         const QStringList &flags);

    bool has(const QString &name) const { return m_flags.contains(name) || m_values.contains(name); }
    QString value(const QString &name, const QString &fallback = {}) const { return m_values.value(name, fallback); }
    const QStringList &positional() const { return m_positional; }

private:
    QHash<QString, QString> m_values;
    QStringList m_flags;
    QStringList m_positional;
};

/// A wrong call: the parser's message when it failed (else `fallback`) and where the help is, on
/// stderr; ExitUsage.
int usageFailure(tekvora::cli::CliContext &ctx, const app::Result<CliOptions> &parsed, const QString &fallback,
                 const QString &subcommand);

/// The exit code of a failure: its number where it has one, else 1; the text goes to stderr.
int failed(tekvora::cli::CliContext &ctx, const app::Error &error);

} // namespace tekvora::backup::cli
