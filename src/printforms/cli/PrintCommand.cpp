// tekvora-cli print: a report with a print form applied, as PDF, as placed items or as its element model.

#include "app/ClientDirs.h"
#include "app/ProgramRoot.h"
#include "cli/CliCommand.h"
#include "cli/CliPrompt.h"
#include "db/Database.h"
#include "printforms/FormIds.h"
#include "printforms/FormPrinting.h"
#include "printforms/ReportModelJson.h"
#include "printforms/ReportTypes.h"
#include "report/LayoutText.h"
#include "report/PdfOutput.h"
#include "report/ReportLayout.h"

#include <QJsonDocument>

namespace tekvora::printforms {

namespace {

enum class Output { None, Pdf, Layout, Model };

struct Options
{
    const ReportType *type = nullptr;
    int formId = 0;
    Output output = Output::None;
    QString pdfPath;
    QVariantMap arguments;
};

QString usage()
{
    QString text = QStringLiteral(
        "Aufruf: tekvora-cli print BERICHT [BERICHTSARGUMENTE] [--form ID] (--pdf DATEI | --layout | --model)\n\n"
        "Erstellt einen Bericht mit dem Druckformular ID (ohne --form das Grundformular des Berichts):\n"
        "  --pdf DATEI  als PDF-Datei\n"
        "  --layout     die gedruckten Elemente Seite für Seite, eine Zeile je Element: Seite, Name, Art,\n"
        "               links, oben, Breite, Höhe (mm) und Text, getrennt durch Tabulatoren\n"
        "  --model      das Elementmodell nach Anwendung des Formulars als JSON\n\n"
        "Berichte:\n");
    for (const ReportType &type : reportTypes()) {
        QStringList forms;
        for (const int form : type.formTypes)
            forms << QString::number(form);
        text += QStringLiteral("  %1  %2 (Formulare %3)\n").arg(type.name, -16).arg(type.description, forms.join(u','));
        for (const ReportArgument &argument : type.arguments)
            text += QStringLiteral("      --%1  %2\n").arg(argument.name, -10).arg(argument.description);
    }
    text += QStringLiteral("\nExit-Code 0: erstellt; 1: Datenbank-, Daten- oder Dateifehler; 2: falscher Aufruf.\n");
    return text;
}

bool takesArgument(const ReportType &type, const QString &name)
{
    return std::any_of(type.arguments.begin(), type.arguments.end(),
                       [&](const ReportArgument &argument) { return argument.name == name; });
}

bool setOutput(Options *options, Output output, QString *error)
{
    if (options->output != Output::None) {
        *error = QStringLiteral("Nur eine der Ausgaben --pdf, --layout oder --model angeben.");
        return false;
    }
    options->output = output;
    return true;
}

bool parseOptions(const QStringList &args, Options *options, QString *error)
{
    if (args.isEmpty() || args.first().startsWith(u'-')) {
        *error = QStringLiteral("Welcher Bericht?");
        return false;
    }
    options->type = reportTypeNamed(args.first());
    if (!options->type) {
        *error = QStringLiteral("Unbekannter Bericht: ") + args.first();
        return false;
    }
    options->formId = options->type->formTypes.first();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--layout") || arg == QLatin1String("--model")) {
            if (!setOutput(options, arg == QLatin1String("--layout") ? Output::Layout : Output::Model, error))
                return false;
            continue;
        }
        const QString name = arg.mid(2);
        const bool known = arg == QLatin1String("--pdf") || arg == QLatin1String("--form")
                           || (arg.startsWith(QLatin1String("--")) && takesArgument(*options->type, name));
        if (!known) {
            *error = QStringLiteral("Unbekanntes Argument: ") + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            *error = arg + QStringLiteral(" braucht einen Wert.");
            return false;
        }
        const QString value = args.at(++i);
        if (arg == QLatin1String("--pdf")) {
            if (!setOutput(options, Output::Pdf, error))
                return false;
            options->pdfPath = value;
        } else if (arg == QLatin1String("--form")) {
            bool ok = false;
            options->formId = value.toInt(&ok);
            if (!ok || options->formId < 0 || !options->type->formTypes.contains(formType(options->formId))) {
                *error = QStringLiteral("Das Formular %1 gehört nicht zum Bericht %2.").arg(value, options->type->name);
                return false;
            }
        } else {
            options->arguments.insert(name, value);
        }
    }
    if (options->output == Output::None) {
        *error = QStringLiteral("--pdf, --layout oder --model angeben.");
        return false;
    }
    return true;
}

int runPrint(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << usage();
        return cli::ExitOk;
    }
    Options options;
    QString error;
    if (!parseOptions(args, &options, &error)) {
        ctx.err << error << " (tekvora-cli print --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const app::ClientDirs dirs(app::programRoot(ctx.root));
    const db::DbResult opened = db::openDatabase(db::kConnectionName, dirs.dataDir());
    if (!opened.ok) {
        ctx.err << db::openFailureMessage(db::kConnectionName, dirs.dataDir(), opened.error) << Qt::endl;
        return cli::ExitFailed;
    }
    // Messages go to stderr, so what the command prints stays readable by scripts.
    cli::CliPrompt prompt(ctx.err, ctx.err, cli::CliPrompt::Answer::Default);
    auto report = prepareForm(options.formId, {db::database(), dirs, options.arguments}, prompt);
    if (!report) {
        ctx.err << report.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    if (options.output == Output::Model) {
        ctx.out << QJsonDocument(reportModelJson(*report.value())).toJson(QJsonDocument::Indented);
        return cli::ExitOk;
    }
    report::ReportLayout layout(*report.value());
    if (options.output == Output::Layout) {
        for (const QString &line : report::layoutLines(layout))
            ctx.out << line << '\n';
        return cli::ExitOk;
    }
    const app::Result<void> written = report::writePdf(layout, options.pdfPath);
    if (!written) {
        ctx.err << written.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    return cli::ExitOk;
}

const cli::RegisterCliCommand registration{
    {QStringLiteral("print"), QStringLiteral("Bericht als PDF, als Elementliste oder als Elementmodell ausgeben"),
     &runPrint, true}};

} // namespace

} // namespace tekvora::printforms
