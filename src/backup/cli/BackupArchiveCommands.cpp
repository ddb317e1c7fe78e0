// tekvora-cli backup verify, restore, salvage and delete: the subcommands that work on archives.

#include "app/ClientDataLock.h"
#include "app/FileUtils.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/ArchiveName.h"
#include "backup/ArchiveReader.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupTexts.h"
#include "backup/cli/BackupCliSupport.h"
#include "db/SessionMarker.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using tekvora::cli::CliContext;
using tekvora::cli::ExitFailed;
using tekvora::cli::ExitOk;
using tekvora::cli::ExitUsage;

namespace tekvora::backup::cli {

namespace {

/// With --verbose, a line per file with its result.
class PrintingObserver : public RestoreObserver
{
public:
    // The root is kept so each printed path is shown relative to the client's directory tree, e.g.
    // a file under root/Daten prints as Daten/NAME.
    PrintingObserver(QTextStream &out, const QString &root) : m_out(out), m_root(root) {}
    // The table is copied here so fileFinished can look up names by index; it expects opened()
    // before any fileFinished(), otherwise at() has nothing to index.
    void opened(const TDsTable &table) override { m_table = table; }
    void fileStarted(int, const QString &targetDir) override { m_targetDir = targetDir; }
    // Joins the directory from the latest fileStarted with the table entry's file name, so the
    // start and finish calls for a file must arrive in that order.
    void fileFinished(int index, bool ok) override
    {
        m_out << QDir(m_root).relativeFilePath(m_targetDir + m_table.at(index).fileName) << "  "
              << (ok ? texts::resultOk : texts::resultFailed) << Qt::endl;
    }

private:
    QTextStream &m_out;
    QString m_root;
    TDsTable m_table;
    QString m_targetDir;
};

/// The one archive named, and whether lines per file are wanted; false after a usage message.
bool parseArchiveArgs(CliContext &ctx, const QStringList &args, const char *name, QString *archive, bool *verbose)
{
    // No options take a value; --verbose is the only flag, so any other "--" argument fails in the
    // parser.
    const app::Result<CliOptions> parsed = CliOptions::parse(args, {}, {"--verbose"});
    // Both a parse failure and a wrong count of archives end here; usageFailure prints the
    // parser's message when there is one, else the fixed text.
    if (!parsed || parsed.value().positional().size() != 1) {
        usageFailure(ctx, parsed, QStringLiteral("Genau eine Sicherungsdatei ist anzugeben."), QLatin1String(name));
        return false;
    }
    *archive = QFileInfo(parsed.value().positional().first()).absoluteFilePath();
    *verbose = parsed.value().has(QStringLiteral("--verbose"));
    return true;
}

int runVerify(CliContext &ctx, const QStringList &args)
{
    QString archive;
    bool verbose = false;
    // verify, restore and salvage share this parsing, apart from salvage, which also needs --to.
    if (!parseArchiveArgs(ctx, args, "verify", &archive, &verbose))
        return ExitUsage;
    CliClient client;
    // Preparing the client can complete or undo an interrupted restore before the archive is
    // checked.
    if (!client.prepare(ctx))
        return ExitFailed;
    app::ProgressSink progress;
    PrintingObserver printing(ctx.out, client.dirs.root());
    ArchiveRestore check(client.dirs, ctx.prompt, progress);
    // A null observer means no lines per file, only the progress and the final message.
    check.observer = verbose ? &printing : nullptr;
    const app::Result<int> verified = check.verify(archive);
    if (!verified)
        return failed(ctx, verified.error());
    // The number verify returns goes into the closing message; any failure has already left
    // through failed() with its own code.
    ctx.out << texts::archiveSound(verified.value()) << Qt::endl;
    return ExitOk;
}

int runRestore(CliContext &ctx, const QStringList &args)
{
    QString archive;
    bool verbose = false;
    if (!parseArchiveArgs(ctx, args, "restore", &archive, &verbose))
        return ExitUsage;
    // Held before the client's directories are read, so a second restore cannot see this one half done.
    app::ClientDataLock lock{app::ClientDirs(ctx.root)};
    // The lock is released when it goes out of scope at any return below, so it covers
    // preparation, the user check and the restore itself.
    if (const app::Result<> locked = lock.acquire(); !locked)
        return failed(ctx, locked.error());
    CliClient client;
    if (!client.prepare(ctx))
        return ExitFailed;
    // A restore is refused while any other user is connected to the data directory; it ends with
    // ExitFailed and no restore is attempted.
    if (db::otherConnectedUsers(client.dirs.dataDir()) > 0) {
        ctx.prompt.error(texts::otherUsersConnected);
        return ExitFailed;
    }
    app::ProgressSink progress;
    PrintingObserver printing(ctx.out, client.dirs.root());
    ArchiveRestore restore(client.dirs, ctx.prompt, progress);
    restore.observer = verbose ? &printing : nullptr;
    // Names this command as the source in the journal the restore writes.
    restore.journalSource = QStringLiteral("tekvora-cli backup restore");
    const app::Result<std::optional<RestoreDone>> restored =
        restore.restoreUndoably(archive, QDateTime::currentDateTime());
    if (!restored)
        return failed(ctx, restored.error());
    // An empty optional without an error ends with ExitFailed and prints nothing more here.
    if (!restored.value())
        return ExitFailed;
    ctx.out << texts::filesRestored(restored.value()->files) << Qt::endl;
    // The name of the backup taken before restoring is printed only when one was made.
    if (!restored.value()->undoBackup.isEmpty())
        ctx.out << texts::undoBackupNamed(restored.value()->undoBackup) << Qt::endl;
    return ExitOk;
}

int runSalvage(CliContext &ctx, const QStringList &args)
{
    const app::Result<CliOptions> parsed = CliOptions::parse(args, {"--to"}, {"--verbose"});
    // --to is declared as taking a value, so its presence here also means the folder name was
    // given.
    if (!parsed || parsed.value().positional().size() != 1 || !parsed.value().has(QStringLiteral("--to"))) {
        return usageFailure(ctx, parsed, QStringLiteral("Eine Sicherungsdatei und --to ORDNER sind anzugeben."),
                            QStringLiteral("salvage"));
    }
    const CliOptions &options = parsed.value();
    // The client's directories are not prepared: a salvage touches nothing of them.
    const app::ClientDirs dirs(ctx.root);
    app::ProgressSink progress;
    PrintingObserver printing(ctx.out, dirs.root());
    ArchiveRestore restore(dirs, ctx.prompt, progress);
    restore.observer = options.has(QStringLiteral("--verbose")) ? &printing : nullptr;
    const app::Result<SalvageReport> salvaged = restore.salvage(
        QFileInfo(options.positional().first()).absoluteFilePath(), options.value(QStringLiteral("--to")));
    if (!salvaged)
        return failed(ctx, salvaged.error());
    const SalvageReport &report = salvaged.value();
    ctx.out << texts::filesSalvaged(report.saved, report.folder, report.damaged) << Qt::endl;
    // The last failure code becomes the exit code when positive; otherwise the salvage exits 0
    // even if the report lists damaged files.
    return report.lastFailureCode > 0 ? report.lastFailureCode : ExitOk;
}

int runDelete(CliContext &ctx, const QStringList &args)
{
    // No options are declared, so any argument starting with "--" is reported as unknown.
    const app::Result<CliOptions> parsed = CliOptions::parse(args, {}, {});
    if (!parsed || parsed.value().positional().isEmpty()) {
        return usageFailure(ctx, parsed, QStringLiteral("Mindestens eine Sicherungsdatei ist anzugeben."),
                            QStringLiteral("delete"));
    }
    int result = ExitOk;
    QStringList archives;
    // Each argument is checked on its own: a bad one is reported and sets ExitFailed, but the
    // valid ones are still offered for deletion.
    for (const QString &given : parsed.value().positional()) {
        const QFileInfo file(given);
        // Only what is an archive by name and header: the command never deletes anything else.
        if (file.isFile() && isArchiveName(file.fileName()) && readArchiveHeader(file.absoluteFilePath())) {
            archives << given;
        } else {
            ctx.prompt.error(texts::notAnArchive(given));
            result = ExitFailed;
        }
    }
    // When nothing qualified, no question is asked and the result is ExitFailed from the checks
    // above.
    if (archives.isEmpty())
        return result;
    // Preset::No makes refusal the default answer; declining deletes nothing and exits with
    // ExitFailed.
    if (!ctx.prompt.confirm(texts::deleteArchivesQuestion(archives), app::UserPrompt::Preset::No))
        return ExitFailed;
    for (const QString &given : std::as_const(archives)) {
        // A file that cannot be deleted is reported and the loop goes on with the rest, so one
        // failure does not stop the others.
        if (app::deleteFileForced(QFileInfo(given).absoluteFilePath())) {
            ctx.out << texts::deleted << ": " << given << Qt::endl;
        } else {
            ctx.prompt.error(texts::archiveNotDeleted(given));
            result = ExitFailed;
        }
    }
    return result;
}

// These objects register their subcommands when static initialization runs, before
// runBackupCommand can look them up.
const RegisterBackupSubcommand verifyRegistration{
    {QStringLiteral("verify"), texts::verifySummary, texts::verifyUsage, &runVerify}};

const RegisterBackupSubcommand restoreRegistration{
    {QStringLiteral("restore"), QStringLiteral("eine Sicherung wiederherstellen"), texts::restoreUsage, &runRestore}};

const RegisterBackupSubcommand salvageRegistration{
    {QStringLiteral("salvage"), texts::salvageSummary, texts::salvageUsage, &runSalvage}};

const RegisterBackupSubcommand deleteRegistration{
    {QStringLiteral("delete"), texts::deleteSummary, texts::deleteUsage, &runDelete}};

} // namespace

} // namespace tekvora::backup::cli
