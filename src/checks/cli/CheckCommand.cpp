// tekvora-cli check: the exception list of a period as CDF lines.

#include "app/Dates.h"
#include "checks/CheckRules.h"
#include "checks/CheckRun.h"
#include "checks/ChecksTexts.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/CdfTextLines.h"
#include "db/Database.h"

namespace tekvora::checks {

namespace {

// The exit code when the checks found anything critical.
constexpr int kExitCritical = 3;

const QString kFrom = QStringLiteral("--from");
const QString kTo = QStringLiteral("--to");
const QString kSeverity = QStringLiteral("--severity");

app::Result<CheckRequest> parseOptions(const QStringList &args)
{
    // An option that is not given has no entry, so its lookup gives an empty string to
    // checkRequestOf.
    const app::Result<QHash<QString, QString>> values = cli::valueOptions(args, {kFrom, kTo, kSeverity});
    if (!values)
        return values.error();
    return checkRequestOf(values.value().value(kFrom), values.value().value(kTo), values.value().value(kSeverity));
}

int runCheck(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::checkUsage;
        return cli::ExitOk;
    }
    const app::Result<CheckRequest> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli check --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const CheckRequest &request = parsed.value();
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    // Today's date is what visits count as booked in the future against.
    const app::Result<QList<CheckPoint>> points = checkPeriod(db::database(), request.period, QDate::currentDate());
    if (!points) {
        ctx.err << points.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    db::CdfTextLines lines({QStringLiteral("Regel"), QStringLiteral("Schwere"), QStringLiteral("Datum"),
                            QStringLiteral("PersNr"), QStringLiteral("ObjNr"), QStringLiteral("Text")});
    // Every line, the header included, ends in CR LF.
    const QLatin1String lineEnd("\r\n");
    ctx.out << lines.header() << lineEnd;
    for (const CheckPoint &point : points.value()) {
        // Findings outside the asked severities are left out of the output.
        if (!request.severities.contains(point.severity))
            continue;
        ctx.out << lines.line({ruleDef(point.rule).code, severityText(point.severity), app::dateText(point.date),
                               numberText(point.persNr), numberText(point.objNr), point.text})
                << lineEnd;
    }
    ctx.out.flush();
    // The exit code counts critical findings among all points, so it is 3 even when "--severity"
    // left the critical lines out of the output.
    return countOf(points.value(), Severity::Critical) > 0 ? kExitCritical : cli::ExitOk;
}

// The command is registered through this namespace-scope object when it is initialised, before any
// command runs.
const cli::RegisterCliCommand registration{{QStringLiteral("check"), texts::checkSummary, &runCheck}};

} // namespace

} // namespace tekvora::checks
