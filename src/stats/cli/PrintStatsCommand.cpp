// tekvora-cli print stats: a statistics report over the rows a view shows, as the main window prints it.

#include "stats/cli/PrintStatsCommand.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ProgramRoot.h"
#include "db/Database.h"
#include "printforms/cli/PrintOutput.h"
#include "stats/StatsPrintJob.h"
#include "stats/StatsPrintMarking.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

namespace {

const QString kUsage = texts::printStatsUsage;

// All settings from the command line. The period lives in the job, and the single day is kept
// apart in date because only the daily list uses it.
struct Options
{
    StatsView view = StatsView::Sites;
    // view starts as Sites, so this flag tells whether --view was really given.
    bool haveView = false;
    // 0 stands for "no --form"; parseOptions then takes the print form group of the view.
    int formId = 0;
    StatsPrintJob job;
    QString filter;
    QDate date;
    printforms::PrintOutput output;
};

app::Result<QDate> readDate(const QString &value)
{
    const QDate date = QDate::fromString(value, kArgumentDateFormat);
    if (!date.isValid())
        return app::failure(texts::invalidDate(value));
    return date;
}

app::Result<> readValue(Options &options, const QString &arg, const QString &value)
{
    bool ok = true;
    if (arg == QLatin1String("--view")) {
        options.haveView = statsViewFromNumber(value.toInt(), &options.view);
        if (!options.haveView)
            return app::failure(texts::viewExpected);
    } else if (arg == QLatin1String("--from") || arg == QLatin1String("--to") || arg == QLatin1String("--date")) {
        const app::Result<QDate> date = readDate(value);
        if (!date)
            return date.error();
        // --from and --to go straight into the job period; --date only sets the day kept for the
        // daily list.
        QDate &target = arg == QLatin1String("--from") ? options.job.period.start
                        : arg == QLatin1String("--to") ? options.job.period.end
                                                       : options.date;
        target = date.value();
    } else if (arg == QLatin1String("--form")) {
        options.formId = value.toInt(&ok);
        // --form must be a positive number, since 0 means "not given".
        if (!ok || options.formId <= 0)
            return app::failure(QStringLiteral("--form erwartet die Nummer eines Druckformulars."));
    } else if (arg == QLatin1String("--person")) {
        // --person 0 parses here but counts as "no person" in the checks after the loop.
        options.job.staffNr = value.toInt(&ok);
        if (!ok)
            return app::failure(QStringLiteral("--person erwartet eine Personalnummer."));
    } else if (arg == QLatin1String("--sort")) {
        // Any value other than nr sets Time; the check below then rejects everything except nr and
        // time.
        options.job.order = value == QLatin1String("nr") ? ActivityOrder::Number : ActivityOrder::Time;
        if (value != QLatin1String("nr") && value != QLatin1String("time"))
            return app::failure(QStringLiteral("--sort erwartet nr oder time."));
    } else if (arg == QLatin1String("--filter")) {
        options.filter = value;
    } else {
        return app::failure(app::texts::unknownArgument(arg));
    }
    return {};
}

app::Result<Options> parseOptions(const QStringList &args)
{
    Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // --hhmm is the only flag without a value.
        if (arg == QLatin1String("--hhmm")) {
            options.job.hourMinuteFormat = true;
            continue;
        }
        // readPrintOutput handles the output options itself and may move i past their values. A
        // true result means it took this argument.
        const app::Result<bool> output = printforms::readPrintOutput(args, &i, &options.output);
        if (!output)
            return output.error();
        if (output.value())
            continue;
        // Every other option needs a following value, which ++i consumes. A trailing "--view" with
        // nothing after it fails here.
        if (i + 1 >= args.size())
            return app::failure(app::texts::optionNeedsValue(arg));
        if (const app::Result<> read = readValue(options, arg, args.at(++i)); !read)
            return read.error();
    }
    if (!options.haveView)
        return app::failure(QStringLiteral("--view ist anzugeben."));
    if (options.formId == 0)
        options.formId = printFormGroup(options.view);
    // routeStatsPrint maps view and form to the report and the form actually printed. It rejects
    // pairs that print no report.
    const auto route = routeStatsPrint(options.view, options.formId);
    if (!route)
        return app::failure(QStringLiteral("Das Formular %1 druckt in der Ansicht %2 keinen Bericht.")
                                .arg(options.formId)
                                .arg(int(options.view)));
    options.formId = route->formId;
    options.job.report = route->report;
    // The daily list covers one person on one day. Its period becomes date to date, and any --from
    // or --to is overwritten.
    if (route->report == StatsReport::DailyList) {
        if (!options.date.isValid() || options.job.staffNr == 0)
            return app::failure(QStringLiteral("Die Tagesliste braucht --person und --date."));
        options.job.period = {options.date, options.date};
    } else if (!options.job.period.start.isValid() || !options.job.period.end.isValid()) {
        return app::failure(QStringLiteral("--from und --to sind anzugeben."));
    } else if (route->report == StatsReport::StaffTimes && options.job.staffNr == 0) {
        return app::failure(QStringLiteral("Die Personalzeiten brauchen --person."));
    }
    if (options.output.kind == printforms::PrintOutput::Kind::None)
        return app::failure(app::texts::chooseOutput);
    options.job.filterText = options.filter;
    return options;
}

} // namespace

int runPrintStats(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage << printforms::printOutputHelp()
                << QStringLiteral("Exit-Code 0: erstellt; 1: Datenbank-, Markierungs- oder Dateifehler; 2: falscher "
                                  "Aufruf.\n");
        return cli::ExitOk;
    }
    const app::Result<Options> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli print stats --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const Options &options = parsed.value();
    const app::ClientDirs dirs(app::programRoot(ctx.root));
    if (!printforms::openClientStore(ctx, dirs))
        return cli::ExitFailed;
    // Only reports built on marked rows need marking. The rows are chosen by the same view SQL and
    // text filter as the grid, so the print covers the rows the view shows.
    if (printsMarkedRows(options.job.report)) {
        const app::Result<void> marked =
            markRowsForPrint(db::database(), options.view, options.job.period,
                             viewRowsSqlWhere(options.view, options.job.period, options.filter));
        if (!marked) {
            ctx.err << marked.errorText() << Qt::endl;
            return cli::ExitFailed;
        }
    }
    // The exit code is whatever writeForm returns.
    return printforms::writeForm(ctx, dirs, options.formId, options.job.reportArguments(), options.output);
}

} // namespace tekvora::stats
