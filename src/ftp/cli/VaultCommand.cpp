// tekvora-cli vault: enciphered archives to and from an FTP account, and by hand.

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ClientSetup.h"
#include "app/Conversions.h"
#include "app/PathsFile.h"
#include "app/PrivateDir.h"
#include "app/UserPrompt.h"
#include "cli/CliCommand.h"
#include "db/Database.h"
#include "db/DbTexts.h"
#include "ftp/FtpAccounts.h"
#include "ftp/FtpTexts.h"
#include "ftp/VaultCipher.h"
#include "ftp/VaultTransfer.h"
#include "ftp/cli/CliTransferView.h"

namespace tekvora::ftp {

namespace {

// The parsed command line. positional holds the action and its file names in order. account stays
// 0 and kind stays null unless given. haveKey separates an explicitly empty --key from a missing
// one.
struct Options
{
    QStringList positional;
    int account = 0;
    QChar kind;
    QString key;
    bool haveKey = false;
    bool deleteAfter = false;
};

// Walks the arguments once. "--delete" is a flag. Any other argument starting with "--" must be
// --account, --kind or --key and consumes the next argument as its value. Everything else is
// positional. Example: ["download","--account","3","x.zip"] gives positional ["download","x.zip"]
// and account 3.
app::Result<Options> parseOptions(const QStringList &args)
{
    Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--delete")) {
            options.deleteAfter = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            options.positional << arg;
            continue;
        }
        if (arg != QLatin1String("--account") && arg != QLatin1String("--kind") && arg != QLatin1String("--key"))
            return app::failure(app::texts::unknownArgument(arg));
        // A value-taking option given as the last argument fails here instead of reading past the
        // end.
        if (i + 1 >= args.size())
            return app::failure(app::texts::optionNeedsValue(arg));
        const QString value = args.at(++i);
        if (arg == QLatin1String("--account")) {
            bool ok = false;
            options.account = value.toInt(&ok);
            // Zero and negative numbers are refused, so an account of 0 can mean "not given" later
            // on.
            if (!ok || options.account <= 0)
                return app::failure(QStringLiteral("--account erwartet eine Kontonummer."));
        } else if (arg == QLatin1String("--kind")) {
            // The kind must be a single letter. Case is ignored and the letter is stored
            // upper-case, so "h" becomes 'H'.
            if (value.size() != 1 || !QStringLiteral("BHG").contains(value.at(0).toUpper()))
                return app::failure(QStringLiteral("--kind erwartet B, H oder G."));
            options.kind = value.at(0).toUpper();
        } else {
            options.key = value;
            options.haveKey = true;
        }
    }
    return options;
}

// encipher and decipher work on local files and need no account. positional must be exactly
// action, input and output, and --key is required and must not be empty. A decipher error is
// wrapped in the decode-failed text; an encipher error is shown as it is.
int runCipher(cli::CliContext &ctx, const QString &action, const Options &options)
{
    if (options.positional.size() != 3 || !options.haveKey) {
        ctx.err << "vault " << action << " braucht EINGABE, AUSGABE und --key." << Qt::endl;
        return cli::ExitUsage;
    }
    if (options.key.isEmpty()) {
        ctx.prompt.error(texts::emptyKey);
        return cli::ExitFailed;
    }
    const QString in = options.positional.at(1);
    const QString out = options.positional.at(2);
    if (action == QLatin1String("encipher")) {
        const auto done = encipherArchive(in, out, options.key);
        if (!done) {
            ctx.prompt.error(done.errorText());
            return cli::ExitFailed;
        }
        return cli::ExitOk;
    }
    const auto done = decipherToArchive(in, out, options.key);
    if (!done) {
        ctx.prompt.error(texts::decodeFailed(done.errorText()));
        return cli::ExitFailed;
    }
    return cli::ExitOk;
}

int runTransfer(cli::CliContext &ctx, const QString &action, const Options &options)
{
    // list takes only the action, while upload and download also take one name: the archive path
    // or the remote name. All three require an account number.
    const qsizetype wanted = action == QLatin1String("list") ? 1 : 2;
    if (options.positional.size() != wanted || options.account <= 0) {
        ctx.err << "Falscher Aufruf (tekvora-cli vault --help)." << Qt::endl;
        return cli::ExitUsage;
    }
    app::ClientDirs dirs(ctx.root);
    app::PrivateDir privateDir;
    app::deriveClientDirs(dirs, privateDir);
    // Only download loads the paths file. A failure to load it is reported, but the run goes on.
    if (action == QLatin1String("download"))
        if (const app::Result<> loaded = app::loadPathsFile(dirs, ctx.prompt); !loaded)
            ctx.prompt.error(loaded.errorText());
    const app::Result<void> opened = db::openDatabase(db::kConnectionName, dirs.dataDir());
    if (!opened.ok()) {
        ctx.prompt.error(db::texts::storeNotOpened(db::kConnectionName, dirs.dataDir(), opened.errorText()));
        return cli::ExitFailed;
    }
    const auto account = loadAccount(db::database(), options.account);
    if (!account) {
        ctx.prompt.error(account.errorText());
        return cli::ExitFailed;
    }
    CliTransferView view(ctx.err);
    VaultTransfer transfer(account.value(), {dirs.backupDir(), dirs.privateDir()}, ctx.prompt, view);
    // Reports the error of a failed run and reduces the result to a plain yes or no, with false on
    // error.
    const auto succeeded = [&](const app::Result<bool> &run) {
        if (!run)
            ctx.prompt.error(run.errorText());
        return run.valueOr(false);
    };
    if (action == QLatin1String("upload"))
        return succeeded(transfer.upload(options.positional.at(1))) ? cli::ExitOk : cli::ExitFailed;

    const QChar kind = options.kind;
    // download lists as well, because it picks its file among the listed rows. The kind stays
    // null, meaning any kind, unless --kind was given.
    const bool listed = succeeded(transfer.listDownloads(kind));
    if (action == QLatin1String("list")) {
        for (const TransferRow &row : transfer.rows())
            ctx.out << row.name << '\t' << app::intThousands(row.size, 0) << '\t' << row.comment << '\n';
        ctx.out.flush();
        // A listing succeeds when there was something to choose or when the server could at least
        // be asked. An empty listing therefore still exits OK.
        return listed || transfer.succeeded() ? cli::ExitOk : cli::ExitFailed;
    }
    const QString name = options.positional.at(1);
    const auto &rows = transfer.rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const TransferRow &row) { return row.name == name; });
    if (found == rows.end()) {
        ctx.prompt.error(texts::remoteFileMissing.arg(name));
        return cli::ExitFailed;
    }
    // listDownloads marks every row "Nein", and toggleChoice turns this one row to "Ja", so only
    // the named archive is downloaded.
    transfer.toggleChoice(static_cast<int>(found - rows.begin()));
    if (!succeeded(transfer.download(options.deleteAfter)))
        return cli::ExitFailed;
    // On success the local path of the downloaded archive goes to stdout for scripts.
    ctx.out << dirs.backupDir() + name << Qt::endl;
    return cli::ExitOk;
}

// Help is answered before the options are parsed. The first positional argument then picks the
// cipher or the transfer path; an unknown or missing action is a usage error.
int runVault(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::vaultUsage;
        return cli::ExitOk;
    }
    const app::Result<Options> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli vault --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const Options &options = parsed.value();
    const QString action = options.positional.value(0);
    if (action == QLatin1String("encipher") || action == QLatin1String("decipher"))
        return runCipher(ctx, action, options);
    if (action == QLatin1String("upload") || action == QLatin1String("list") || action == QLatin1String("download"))
        return runTransfer(ctx, action, options);
    ctx.err << "vault erwartet upload, list, download, encipher oder decipher (tekvora-cli vault --help)." << Qt::endl;
    return cli::ExitUsage;
}

// Registers the vault command during static initialisation.
const cli::RegisterCliCommand registration{{QStringLiteral("vault"), texts::vaultSummary, &runVault}};

} // namespace

} // namespace tekvora::ftp
