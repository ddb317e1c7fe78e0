// tekvora-cli stats: the rows and footer sums of a statistics view for a period, as CDF lines.

#include "app/AppTexts.h"
#include "app/Durations.h"
#include "cli/CliCommand.h"
#include "cli/ClientStore.h"
#include "db/CdfTextLines.h"
#include "db/Database.h"
#include "db/GridText.h"
#include "stats/StatsQuery.h"
#include "stats/StatsTexts.h"

#include <QSqlQuery>

namespace tekvora::stats {

namespace {

// view starts as Sites; parseOptions tracks separately whether --view was given.
struct Options
{
    StatsView view = StatsView::Sites;
    StatsPeriod period;
    bool hourMinuteFormat = false;
};

// Day and month must have two digits, so "3.2.2024" is invalid and is rejected as a bad date.
QDate parseDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

app::Result<Options> parseOptions(const QStringList &args)
{
    Options options;
    bool haveView = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--hhmm")) {
            options.hourMinuteFormat = true;
            continue;
        }
        // Only --view, --from, --to and --hhmm are known. An unknown option fails before its value
        // is looked at.
        if (arg != QLatin1String("--view") && arg != QLatin1String("--from") && arg != QLatin1String("--to"))
            return app::failure(app::texts::unknownArgument(arg));
        if (i + 1 >= args.size())
            return app::failure(app::texts::optionNeedsValue(arg));
        const QString value = args.at(++i);
        if (arg == QLatin1String("--view")) {
            bool ok = false;
            const int number = value.toInt(&ok);
            // A non-number and an unknown view number give the same message.
            if (!ok || !statsViewFromNumber(number, &options.view))
                return app::failure(texts::viewExpected);
            haveView = true;
            continue;
        }
        const QDate date = parseDate(value);
        if (!date.isValid())
            return app::failure(texts::invalidDate(value));
        (arg == QLatin1String("--from") ? options.period.start : options.period.end) = date;
    }
    if (!haveView || !options.period.start.isValid() || !options.period.end.isValid())
        return app::failure(QStringLiteral("--view, --from und --to sind anzugeben."));
    return options;
}

int runStats(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::statsUsage;
        return cli::ExitOk;
    }
    const app::Result<Options> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli stats --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const Options &options = parsed.value();
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    const QSqlDatabase store = db::database();
    const ViewDefinition &def = viewDefinition(options.view);
    QStringList captions;
    for (const db::GridColumn &column : def.columns)
        captions << column.title;
    // The header comes from the column titles of the view. Every line, including the footer, ends
    // in CRLF.
    db::CdfTextLines writer(captions);
    const QLatin1String lineEnd("\r\n");
    QString text = writer.header() + lineEnd;

    // If the view's table does not exist, no rows are written; the output holds only the header
    // and the footer sums, and this is not an error.
    if (viewTableExists(store, options.view)) {
        QSqlQuery query(store);
        query.setForwardOnly(true);
        if (const app::Result<> run = execBound(query, viewRowsSql(options.view, options.period)); !run) {
            ctx.err << run.errorText() << Qt::endl;
            return cli::ExitFailed;
        }
        while (query.next()) {
            QStringList texts;
            for (int i = 0; i < def.columns.size(); ++i)
                texts << db::gridText(def.columns.at(i).display, query.value(i), options.hourMinuteFormat).trimmed();
            text += writer.line(texts) + lineEnd;
        }
    }
    // The empty filter makes the sums cover the whole period.
    const app::Result<QList<double>> sums = viewFooterSums(store, options.view, options.period, {});
    if (!sums) {
        ctx.err << sums.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    // The footer has one cell per column. The first holds "Summe", each footer field's sum goes
    // into its own column, and all other cells stay empty.
    QStringList footer(def.columns.size());
    footer[0] = QStringLiteral("Summe");
    for (int i = 0; i < def.footerFields.size(); ++i)
        footer[def.columnOf(def.footerFields.at(i))] =
            app::hoursDisplayText(sums.value().at(i), options.hourMinuteFormat).trimmed();
    // The text is collected first and written only after the sums succeed, so a failed query
    // writes nothing to the normal output.
    ctx.out << text << writer.line(footer) << lineEnd;
    ctx.out.flush();
    return cli::ExitOk;
}

const cli::RegisterCliCommand registration{
    {QStringLiteral("stats"), QStringLiteral("Statistik-Ansicht eines Zeitraums mit Summen ausgeben"), &runStats}};

} // namespace

} // namespace tekvora::stats
