// tekvora-cli plan: planned against actual per site as CDF lines.

#include "app/Dates.h"
#include "checks/CheckRun.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/CdfTextLines.h"
#include "db/Database.h"
#include "plan/PlanTexts.h"
#include "plan/PlanVsActual.h"

namespace tekvora::plan {

namespace {

const QString kFrom = QStringLiteral("--from");
const QString kTo = QStringLiteral("--to");
const QString kSite = QStringLiteral("--site");

struct PlanRequest
{
    checks::CheckRequest period;
    std::optional<int> site;
};

// Accepts only the three value options. The period is built by checkRequestOf from the --from and
// --to texts, with an empty third argument.
app::Result<PlanRequest> parseOptions(const QStringList &args)
{
    const app::Result<QHash<QString, QString>> values = cli::valueOptions(args, {kFrom, kTo, kSite});
    if (!values)
        return values.error();
    PlanRequest request;
    app::Result<checks::CheckRequest> period =
        checks::checkRequestOf(values.value().value(kFrom), values.value().value(kTo), QString());
    if (!period)
        return period.error();
    request.period = period.value();
    if (values.value().contains(kSite)) {
        bool ok = false;
        // Parsing with an ok flag makes "--site abc" fail instead of becoming site 0. Without
        // --site, the site stays empty and every site is output.
        request.site = values.value().value(kSite).toInt(&ok);
        if (!ok)
            return app::failure(texts::siteNumberExpected);
    }
    return request;
}

// Uses a German decimal comma: 1.25 with 2 decimals gives "1,25", and −0.5 gives "-0,50".
QString decimal(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

// Help returns ExitOk. An option error returns ExitUsage with a hint to --help. A store that is
// not open, or a failed load, returns ExitFailed.
int runPlan(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::planUsage;
        return cli::ExitOk;
    }
    const app::Result<PlanRequest> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli plan --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const PlanRequest &request = parsed.value();
    // Kept in scope for the rest of the function, through the load from db::database().
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    const app::Result<QList<SitePlanVsActual>> rows = loadPlanVsActual(
        db::database(), request.period.period.start, request.period.period.end, QDate::currentDate(), request.site);
    if (!rows) {
        ctx.err << rows.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    db::CdfTextLines lines(texts::planColumns);
    // CR LF ends each line, as the help text states.
    const QLatin1String lineEnd("\r\n");
    ctx.out << lines.header() << lineEnd;
    for (const SitePlanVsActual &row : rows.value()) {
        const std::optional<double> percent = row.deviationPercent();
        // Minutes are rounded to whole numbers, the deviation in hours gets 2 decimals and the
        // percentage 1 decimal. The percentage field stays empty when the site has no planned
        // minutes.
        ctx.out << lines.line({QString::number(row.siteNr), row.siteName, QString::number(row.plannedDays),
                               QString::number(row.visitedDays), QString::number(row.missedDays),
                               QString::number(row.extraDays), QString::number(qRound(row.plannedMinutes)),
                               QString::number(qRound(row.actualMinutes)), decimal(row.deviationHours(), 2),
                               percent ? decimal(*percent, 1) : QString()})
                << lineEnd;
    }
    ctx.out.flush();
    return cli::ExitOk;
}

// Registers the command during static initialisation under the name "plan".
const cli::RegisterCliCommand registration{{QStringLiteral("plan"), texts::planSummary, &runPlan}};

} // namespace

} // namespace tekvora::plan
