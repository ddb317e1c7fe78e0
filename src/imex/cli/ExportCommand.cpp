// The "export" command of tekvora-cli: a query's result as CDF, Excel workbook or fixed-width text file.
#include "cli/CliCommand.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "imex/ImexTexts.h"
#include "imex/QueryExport.h"

namespace {

using namespace tekvora;

void printUsage(QTextStream &out)
{
    out << imex::texts::exportUsage;
}

// Options come in pairs, and a flag given twice keeps its last value. Any other word, or a flag
// with no value after it, ends with the usage code: "--query" as the last argument is reported as
// an unknown argument.
int runExport(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        printUsage(ctx.out);
        return cli::ExitOk;
    }
    QString sql;
    QString formatName;
    QString outFile;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--query") && hasValue) {
            sql = args[++i];
        } else if (args[i] == QLatin1String("--format") && hasValue) {
            formatName = args[++i];
        } else if (args[i] == QLatin1String("--out") && hasValue) {
            outFile = args[++i];
        } else {
            ctx.err << "Unbekanntes Argument: " << args[i] << Qt::endl;
            return cli::ExitUsage;
        }
    }
    const std::optional<imex::ExportFormat> format = imex::exportFormatByName(formatName);
    // This is checked after parsing. An empty or blank query, a missing or unknown format name and
    // a missing output file all give this one message.
    if (sql.trimmed().isEmpty() || !format || outFile.isEmpty()) {
        ctx.err << "Abfrage, Format (cdf, xlsx, fixed) und Ausgabedatei angeben (tekvora-cli export --help)."
                << Qt::endl;
        return cli::ExitUsage;
    }
    const cli::ClientStore store(ctx);
    if (!store.isOpen())
        return cli::ExitFailed;
    app::ProgressSink quiet;
    const app::Result<qint64> rows = imex::exportQuery(sql, *format, outFile, db::database(), quiet);
    if (!rows) {
        // Carriage returns in the message become line feeds for the console.
        ctx.err << QString(rows.errorText()).replace(u'\r', u'\n') << Qt::endl;
        return cli::ExitFailed;
    }
    ctx.out << rows.value() << " Zeilen geschrieben" << Qt::endl;
    return cli::ExitOk;
}

// A namespace-scope object, so the command is registered under the name export during static
// initialization.
const cli::RegisterCliCommand registerExport{{QStringLiteral("export"), imex::texts::exportSummary, &runExport}};

} // namespace
