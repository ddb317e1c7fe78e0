// tekvora-cli backup: its subcommands, and "create" and "list".

#include "app/Conversions.h"
#include "app/Dates.h"
#include "app/ProgressSink.h"
#include "app/UserPrompt.h"
#include "backup/BackupListing.h"
#include "backup/BackupRun.h"
#include "backup/BackupTexts.h"
#include "backup/cli/BackupCliSupport.h"
#include "db/ClientUpgrade.h"

#include <algorithm>

using tekvora::cli::CliContext;
using tekvora::cli::ExitOk;
using tekvora::cli::ExitUsage;

namespace tekvora::backup::cli {

namespace {

// Shared by the help texts of create and list, which append it to their own usage.
const char *const kDestinationHelp = "  --dest backup       das Sicherungsverzeichnis (Vorgabe)\n"
                                     "  --dest export       das Exportverzeichnis (beide aus \"Pfade.0001\")\n";

void printUsage(QTextStream &out)
{
    out << texts::backupUsage;
    // The list is copied, so sorting for display leaves the registry's order untouched.
    auto subcommands = backupSubcommands();
    std::sort(subcommands.begin(), subcommands.end(),
              [](const BackupSubcommand &a, const BackupSubcommand &b) { return a.name < b.name; });
    for (const BackupSubcommand &subcommand : subcommands)
        out << "  " << subcommand.name.leftJustified(8) << "  " << subcommand.summary << '\n';
    out << "\nbackup UNTERBEFEHL --help zeigt die Hilfe eines Unterbefehls.\n"
           "Exit-Codes: 0 erfolgreich; 1 bis 9 die Fehlercodes der Datensicherung und der Restauration\n"
           "(die Meldung nennt sie); 1 bei anderen Fehlern; 2 auch bei falschem Aufruf.\n";
}

int runBackupCommand(CliContext &ctx, const QStringList &args)
{
    // Called with no subcommand at all, the overview goes to stderr and the exit code is
    // ExitUsage.
    if (args.isEmpty()) {
        printUsage(ctx.err);
        return ExitUsage;
    }
    const QString &name = args.first();
    // Only the first word is tested here, so "backup --help" shows the overview rather than being
    // looked up as a subcommand.
    if (tekvora::cli::wantsHelp({name})) {
        printUsage(ctx.out);
        return ExitOk;
    }
    const auto &subcommands = backupSubcommands();
    const auto found = std::find_if(subcommands.begin(), subcommands.end(),
                                    [&](const BackupSubcommand &subcommand) { return subcommand.name == name; });
    // An unknown name gets a one-line hint instead of the full overview.
    if (found == subcommands.end()) {
        ctx.err << "Unbekannter Unterbefehl: backup " << name << " (tekvora-cli backup --help listet sie)" << Qt::endl;
        return ExitUsage;
    }
    // A help request among the subcommand's own arguments prints its usage without running it.
    if (tekvora::cli::wantsHelp(args.mid(1))) {
        ctx.out << found->usage;
        return ExitOk;
    }
    // The subcommand name is dropped, so each run function sees only its own arguments.
    return found->run(ctx, args.mid(1));
}

// A missing --kind counts as "0". Only the exact texts 0, 1 and 2 pass, so "01" or " 1" are
// refused before the number is cast to a scope.
bool parseKind(const CliOptions &options, app::BackupScope *kind)
{
    const QString text = options.value(QStringLiteral("--kind"), QStringLiteral("0"));
    if (text != QLatin1String("0") && text != QLatin1String("1") && text != QLatin1String("2"))
        return false;
    *kind = app::BackupScope(text.toInt());
    return true;
}

// A missing --dest means the backup directory; any text but "backup" or "export" is refused.
bool parseDestination(const CliOptions &options, BackupDestination *destination)
{
    const QString text = options.value(QStringLiteral("--dest"), QStringLiteral("backup"));
    if (text != QLatin1String("backup") && text != QLatin1String("export"))
        return false;
    *destination = text == QLatin1String("export") ? BackupDestination::Export : BackupDestination::Backup;
    return true;
}

/// With --verbose, a line per file written.
class PrintingObserver : public ArchiveWriteObserver
{
public:
    // The file list is held by reference and must outlive the observer; indices in fileWritten
    // refer to it.
    PrintingObserver(QTextStream &out, const QList<ScannedFile> &files) : m_out(out), m_files(files) {}
    void fileStarted(int) override {}
    void fileWritten(int index, const TDsFileEntry &entry, qint64) override
    {
        // One line per file: its shown directory and name, then size and compressed size with
        // thousands separators.
        m_out << m_files.at(index).shownDirectory << entry.fileName << "  " << app::intThousands(entry.size, 0)
              << " -> " << app::intThousands(entry.compressedSize, 0) << Qt::endl;
    }

private:
    QTextStream &m_out;
    const QList<ScannedFile> &m_files;
};

int runCreate(CliContext &ctx, const QStringList &args)
{
    BackupRequest request;
    const app::Result<CliOptions> parsed =
        CliOptions::parse(args, {"--kind", "--dest", "--description", "--comment"}, {"--verbose"});
    // parseKind accepts a missing --kind as 0, so the has() check at the end is what makes --kind
    // required here; positionals are refused as well.
    if (!parsed || !parseKind(parsed.value(), &request.kind) || !parseDestination(parsed.value(), &request.destination)
        || !parsed.value().positional().isEmpty() || !parsed.value().has(QStringLiteral("--kind"))) {
        return usageFailure(ctx, parsed, QStringLiteral("--kind 0|1|2 ist anzugeben."), QStringLiteral("create"));
    }
    const CliOptions &options = parsed.value();
    CliClient client;
    if (!client.prepare(ctx))
        return tekvora::cli::ExitFailed;
    // The start time both stamps the request and builds the default description when --description
    // is not given.
    request.started = QDateTime::currentDateTime();
    request.description = options.value(
        QStringLiteral("--description"),
        texts::manualBackupDescription(app::dateText(request.started.date()), app::timeText(request.started.time())));
    request.comment = options.value(QStringLiteral("--comment"));

    BackupRun run(client.dirs, request);
    // The run must be prepared before scan(), hasData() and the space check below are used.
    if (const app::Result<> prepared = run.prepare(ctx.prompt); !prepared)
        return failed(ctx, prepared.error());
    // Files the scan refused are reported on stderr, but the backup goes on with the rest.
    if (!run.scan().refused.isEmpty())
        ctx.err << texts::filesNotArchived(run.scan().refused) << Qt::endl;
    // Having nothing to save is not an error: a message and exit 0.
    if (!run.hasData()) {
        ctx.out << texts::nothingToSave << Qt::endl;
        return ExitOk;
    }
    // The question is asked only when the free space looks too small; declining exits with
    // ExitFailed before anything is written.
    if (!run.spaceLooksSufficient() && !ctx.prompt.confirm(texts::spaceQuestion(run.targetDir())))
        return tekvora::cli::ExitFailed;
    // Bound to the scan's file list inside the run, which lives until the end of this function.
    PrintingObserver printing(ctx.out, run.scan().files);
    app::ProgressSink progress;
    const app::Result<TDsTable> written =
        run.write(ctx.prompt, progress, options.has(QStringLiteral("--verbose")) ? &printing : nullptr);
    if (!written)
        return failed(ctx, written.error());
    ctx.out << texts::backupFinished << ": " << run.archivePath() << Qt::endl;
    return ExitOk;
}

int runList(CliContext &ctx, const QStringList &args)
{
    // These are overwritten by parseKind and parseDestination, which fill in defaults when the
    // options are absent.
    app::BackupScope kind = app::BackupScope::Movement;
    BackupDestination destination = BackupDestination::Backup;
    const app::Result<CliOptions> parsed = CliOptions::parse(args, {"--kind", "--dest"}, {"--all-versions"});
    if (!parsed || !parseKind(parsed.value(), &kind) || !parseDestination(parsed.value(), &destination)
        || !parsed.value().positional().isEmpty()) {
        return usageFailure(ctx, parsed, texts::invalidKindOrDestination, QStringLiteral("list"));
    }
    const CliOptions &options = parsed.value();
    CliClient client;
    if (!client.prepare(ctx))
        return tekvora::cli::ExitFailed;
    // With --all-versions, 0 is passed instead of the current database version.
    const int wanted = options.has(QStringLiteral("--all-versions")) ? 0 : db::kCurrentDatabaseVersion;
    // Archives are listed newest name first, one line each: name, version, size padded to 12,
    // description.
    for (const ListedArchive &archive :
         listArchives(destinationDir(client.dirs, destination), kind, wanted, Qt::DescendingOrder))
        ctx.out << archive.name << "  " << archive.version << "  " << app::intThousands(archive.size, 12) << "  "
                << archive.description << Qt::endl;
    return ExitOk;
}

// Registers "backup" as a top-level command; runBackupCommand then dispatches to the registered
// subcommands.
const tekvora::cli::RegisterCliCommand registration{
    {QStringLiteral("backup"), texts::backupSummary, &runBackupCommand}};

const RegisterBackupSubcommand createRegistration{
    {QStringLiteral("create"), QStringLiteral("eine Datensicherung schreiben"),
     QStringLiteral("Aufruf: tekvora-cli backup create --kind 0|1|2 [--dest backup|export] [--description TEXT]\n"
                    "                                 [--comment TEXT] [--verbose]\n\n"
                    "Schreibt eine Sicherungsdatei \"FBJJJJMMTTBv000.CC9\" (Datum, Art, laufende Nummer).\n"
                    "  --kind 0            Bewegungsdaten (das Datenverzeichnis)\n"
                    "  --kind 1            Hilfsdaten (Textbausteine, Druckformulare, Scanner, Import/Export)\n"
                    "  --kind 2            Komplettsicherung\n")
         + QString::fromUtf8(kDestinationHelp) + texts::createOptionsHelp,
     &runCreate}};

const RegisterBackupSubcommand listRegistration{{QStringLiteral("list"),
                                                 QStringLiteral("die Sicherungen einer Art auflisten"),
                                                 texts::listUsage + QString::fromUtf8(kDestinationHelp), &runList}};

} // namespace

} // namespace tekvora::backup::cli
