/*
 * Reads the print command's output option, opens the client's database and renders a prepared form
 * as its JSON element model, as layout lines or as a PDF file. The option parser calls
 * readPrintOutput for each argument, and one PrintOutput collects the choice. openClientStore must
 * succeed before writeForm, which reads through db::database(). writeForm builds a ReportLayout
 * only for layout and PDF output; the model is written directly from the report.
 */
#include "printforms/cli/PrintOutput.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "cli/CliPrompt.h"
#include "db/Database.h"
#include "db/DbTexts.h"
#include "printforms/FormPrinting.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ReportModelJson.h"
#include "report/LayoutText.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"

#include <QJsonDocument>

namespace tekvora::printforms {

QString printOutputHelp()
{
    return texts::printOutputHelp;
}

// Any other argument returns false and leaves *i and the output as they were.
app::Result<bool> readPrintOutput(const QStringList &args, qsizetype *i, PrintOutput *output)
{
    const QString &arg = args.at(*i);
    PrintOutput::Kind kind = PrintOutput::Kind::None;
    if (arg == QLatin1String("--pdf"))
        kind = PrintOutput::Kind::Pdf;
    else if (arg == QLatin1String("--layout"))
        kind = PrintOutput::Kind::Layout;
    else if (arg == QLatin1String("--model"))
        kind = PrintOutput::Kind::Model;
    else
        return false;
    // A second output is refused, even when it repeats the first.
    if (output->kind != PrintOutput::Kind::None)
        return app::failure(QStringLiteral("Nur eine der Ausgaben ") + app::texts::chooseOutput);
    output->kind = kind;
    // Only --pdf takes a value.
    if (kind != PrintOutput::Kind::Pdf)
        return true;
    if (*i + 1 >= args.size())
        return app::failure(app::texts::optionNeedsValue(arg));
    // ++*i consumes the file name; the caller's loop then steps past it.
    output->pdfPath = args.at(++*i);
    return true;
}

bool openClientStore(cli::CliContext &ctx, const app::ClientDirs &dirs)
{
    // The failure message names the connection, the data directory and the reason.
    const app::Result<void> opened = db::openDatabase(db::kConnectionName, dirs.dataDir());
    if (!opened.ok())
        ctx.err << db::texts::storeNotOpened(db::kConnectionName, dirs.dataDir(), opened.errorText()) << Qt::endl;
    return opened.ok();
}

int writeForm(cli::CliContext &ctx, const app::ClientDirs &dirs, int formId, const QVariantMap &arguments,
              const PrintOutput &output)
{
    // Messages go to stderr, so what the command prints stays readable by scripts.
    cli::CliPrompt prompt(ctx.err, ctx.err, cli::CliPrompt::Answer::Default);
    // The prompt writes to stderr and is built with Answer::Default, so questions during
    // preparation never wait on stdout.
    auto report = prepareForm(formId, {db::database(), dirs, arguments}, prompt);
    if (!report) {
        ctx.err << report.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    // The model is written from the report without building a layout.
    if (output.kind == PrintOutput::Kind::Model) {
        ctx.out << QJsonDocument(reportModelJson(*report.value())).toJson(QJsonDocument::Indented);
        return cli::ExitOk;
    }
    report::ReportLayout layout(*report.value());
    if (output.kind == PrintOutput::Kind::Layout) {
        for (const QString &line : report::layoutLines(layout))
            ctx.out << line << '\n';
        return cli::ExitOk;
    }
    // The PDF is written to the path taken from --pdf.
    const app::Result<void> written = report::writePdf(layout, output.pdfPath);
    if (!written) {
        ctx.err << written.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    return cli::ExitOk;
}

} // namespace tekvora::printforms
