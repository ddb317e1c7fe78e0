// tekvora-cli print: a report with a print form applied, as PDF, as placed items or as its element model.

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ProgramRoot.h"
#include "cli/CliCommand.h"
#include "printforms/FormIds.h"
#include "printforms/PrintFormsTexts.h"
#include "printforms/ReportTypes.h"
#include "printforms/cli/PrintOutput.h"
#include "stats/cli/PrintStatsCommand.h"

namespace tekvora::printforms {

namespace {

// The parsed print call: the report, the form ID (its first form type unless --form is given), the
// output and the report's own arguments by name.
struct Options
{
    const ReportType *type = nullptr;
    int formId = 0;
    PrintOutput output;
    QVariantMap arguments;
};

// Builds the help text: for each report, its command (or its class name when it has none) padded
// to 28 characters, then its description, class name and form types, and after that one line per
// report argument.
QString usage()
{
    QString text = QStringLiteral(
        "Aufruf: tekvora-cli print BERICHT [BERICHTSARGUMENTE] [--form ID] (--pdf DATEI | --layout | --model)\n"
        "        tekvora-cli print stats ... (die gezeigten Zeilen einer Statistik-Ansicht; print stats --help)\n\n"
        "Erstellt einen Bericht mit dem Druckformular ID (ohne --form das Grundformular des Berichts):\n");
    text += printOutputHelp();
    text += QStringLiteral("\nBerichte:\n");
    for (const ReportType &type : reportTypes()) {
        QStringList forms;
        for (const int form : type.formTypes)
            forms << QString::number(form);
        const QString name = type.command.isEmpty() ? type.name : type.command;
        text += QStringLiteral("  %1  %2 (%3, Formulare %4)\n")
                    .arg(name, -28)
                    .arg(type.description, type.name, forms.join(u','));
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

// The first word must name a report, not an option. takeReportTypeOfCommand removes the report's
// words from rest, and the loop walks what remains by index so that options can consume the word
// after them.
app::Result<Options> parseOptions(const QStringList &args)
{
    if (args.isEmpty() || args.first().startsWith(u'-'))
        return app::failure(QStringLiteral("Welcher Bericht?"));
    Options options;
    QStringList rest = args;
    options.type = takeReportTypeOfCommand(rest);
    if (!options.type)
        return app::failure(QStringLiteral("Unbekannter Bericht: ") + args.first());
    // This assumes the report lists at least one form type.
    options.formId = options.type->formTypes.first();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        // For "--pdf out.pdf", readPrintOutput moves i onto the file name, and the loop's ++i then
        // steps past it.
        const app::Result<bool> output = readPrintOutput(rest, &i, &options.output);
        if (!output)
            return output.error();
        if (output.value())
            continue;
        const QString &arg = rest.at(i);
        // The name without "--", used only when arg starts with "--".
        const QString name = arg.mid(2);
        const bool known = arg == QLatin1String("--form")
                           || (arg.startsWith(QLatin1String("--")) && takesArgument(*options.type, name));
        if (!known)
            return app::failure(app::texts::unknownArgument(arg));
        // Every remaining option takes a value, so "--site" as the last word fails here.
        if (i + 1 >= rest.size())
            return app::failure(app::texts::optionNeedsValue(arg));
        const QString value = rest.at(++i);
        if (arg == QLatin1String("--form")) {
            bool ok = false;
            options.formId = value.toInt(&ok);
            // A form ID is accepted only when its form type belongs to the chosen report; a
            // negative or non-numeric ID fails too.
            if (!ok || options.formId < 0 || !options.type->formTypes.contains(formType(options.formId)))
                return app::failure(texts::formNotOfReport.arg(value, options.type->name));
        } else {
            // A repeated argument replaces the earlier value, since insert overwrites the key.
            options.arguments.insert(name, value);
        }
    }
    // Exactly one output must have been chosen.
    if (options.output.kind == PrintOutput::Kind::None)
        return app::failure(app::texts::chooseOutput);
    return options;
}

// "stats" is forwarded before the help check, so "print stats --help" reaches the statistics help.
// Parse errors exit as usage errors, and the store is opened only once the call has parsed.
int runPrint(cli::CliContext &ctx, const QStringList &args)
{
    if (!args.isEmpty() && args.first() == QLatin1String("stats"))
        return stats::runPrintStats(ctx, args.mid(1));
    if (cli::wantsHelp(args)) {
        ctx.out << usage();
        return cli::ExitOk;
    }
    const app::Result<Options> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli print --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const Options &options = parsed.value();
    const app::ClientDirs dirs(app::programRoot(ctx.root));
    if (!openClientStore(ctx, dirs))
        return cli::ExitFailed;
    return writeForm(ctx, dirs, options.formId, options.arguments, options.output);
}

const cli::RegisterCliCommand registration{
    {QStringLiteral("print"), QStringLiteral("Bericht als PDF, als Elementliste oder als Elementmodell ausgeben"),
     &runPrint, true}};

} // namespace

} // namespace tekvora::printforms
