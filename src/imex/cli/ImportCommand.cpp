// The "import" command of tekvora-cli: a master-data import of client 1 from its definition file.
#include "cli/CliCommand.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "imex/ImexTexts.h"
#include "imex/ImportProgress.h"
#include "imex/ImportRun.h"

namespace {

using namespace tekvora;

/// Prints the phases and the source; the record lines only at the end, so a long file prints little.
class CliImportProgress : public imex::ImportProgress
{
public:
    explicit CliImportProgress(QTextStream &out) : m_out(out) {}
    void setPhase(const QString &text) override { m_out << text << Qt::endl; }
    void setSource(const QString &text) override { m_out << text << Qt::endl; }
    // Each call overwrites the previous record text, so only the last one is left to print after
    // the run.
    void setText(const QString &text) override { m_last = text; }
    const QString &lastText() const { return m_last; }

private:
    QTextStream &m_out;
    QString m_last;
};

void printUsage(QTextStream &out)
{
    out << imex::texts::importUsage;
}

int runImportCommand(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        printUsage(ctx.out);
        return cli::ExitOk;
    }
    // An empty argument list also gives nullopt, so a missing kind and an unknown kind get the
    // same usage error.
    const std::optional<imex::ImportKind> kind = args.isEmpty() ? std::nullopt : imex::importKindByName(args.first());
    if (!kind) {
        ctx.err << "Art des Imports fehlt oder ist unbekannt: sites, staff oder activities (tekvora-cli import --help)."
                << Qt::endl;
        return cli::ExitUsage;
    }
    // The data file and definition file stay empty unless options set them; the imex directory is
    // filled in once the client store is open.
    imex::ImportRequest request{*kind, {}, {}, {}};
    for (qsizetype i = 1; i < args.size(); ++i) {
        // An option given as the last argument, with no value after it, falls through to the
        // unknown-argument error; for example "import sites --file" reports "--file".
        if (args[i] == QLatin1String("--file") && i + 1 < args.size()) {
            request.dataFile = args[++i];
        } else if (args[i] == QLatin1String("--definition") && i + 1 < args.size()) {
            request.definitionFile = args[++i];
        } else {
            ctx.err << "Unbekanntes Argument: " << args[i] << Qt::endl;
            return cli::ExitUsage;
        }
    }
    const cli::ClientStore store(ctx);
    if (!store.isOpen())
        return cli::ExitFailed;
    request.imexDir = store.dirs().imexDir();

    CliImportProgress progress(ctx.out);
    const imex::ImportOutcome outcome = imex::runImport(request, db::database(), ctx.prompt, progress);
    // The error is reported, but output continues, so the last record line and the status are
    // still printed.
    if (!outcome.result)
        ctx.prompt.error(outcome.result.errorText());
    if (!progress.lastText().isEmpty())
        ctx.out << progress.lastText() << Qt::endl;
    ctx.out << imex::statusText(outcome.status) << Qt::endl;
    // Success needs a finished status and no failed merge; a finished run whose merge failed still
    // exits with ExitFailed.
    return outcome.status == imex::ImportStatus::Finished && !outcome.mergeFailed ? cli::ExitOk : cli::ExitFailed;
}

// Registers "import" with its summary and handler while this file's static objects are
// initialised.
const cli::RegisterCliCommand registerImport{{QStringLiteral("import"), imex::texts::importSummary, &runImportCommand}};

} // namespace
