// tekvora-cli month: the months with their state, closing and reopening one.

#include "app/AppTexts.h"
#include "checks/MonthCloseCheck.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "records/MonthClose.h"
#include "records/RecordsTexts.h"

namespace tekvora::records {

namespace {

const QString kReason = QStringLiteral("--reason");

// Every wrong call ends with exit code 2 and points to the command's help.
int usageError(cli::CliContext &ctx, const QString &text)
{
    ctx.err << text << " (tekvora-cli month --help)" << Qt::endl;
    return cli::ExitUsage;
}

// Writes one CDF line per month, such as "03.2026;abgeschlossen;name;31.03.2026 17:05;;" ending in
// CR LF. A missing time prints as an empty field.
int listMonths(cli::CliContext &ctx)
{
    const app::Result<QList<MonthEntry>> months = records::listMonths(db::database());
    if (!months) {
        ctx.err << months.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    for (const MonthEntry &entry : months.value())
        ctx.out << texts::monthText(entry.month) << ';' << monthStateText(entry.state) << ';' << entry.user << ';'
                << entry.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")) << ';'
                << (entry.correctionRun ? texts::correctionRun : QString()) << ";\r\n";
    ctx.out.flush();
    return cli::ExitOk;
}

int runMonth(cli::CliContext &ctx, const QStringList &args)
{
    // A bare "month" prints the usage but counts as a wrong call; --help prints the same text and
    // exits with 0.
    if (cli::wantsHelp(args) || args.isEmpty()) {
        ctx.out << texts::monthUsage;
        return args.isEmpty() ? cli::ExitUsage : cli::ExitOk;
    }
    const QString verb = args.first();
    if (verb == QLatin1String("list")) {
        // list takes no further arguments; the first extra one is named in the error.
        if (args.size() > 1)
            return usageError(ctx, app::texts::unknownArgument(args.at(1)));
        const cli::ClientStore opened(ctx);
        return opened.isOpen() ? listMonths(ctx) : int(cli::ExitFailed);
    }
    if (verb != QLatin1String("close") && verb != QLatin1String("reopen"))
        return usageError(ctx, app::texts::unknownArgument(verb));
    // A missing month argument yields an empty string, which parseMonth turns into an invalid date
    // and so a usage error.
    const QDate month = parseMonth(args.value(1));
    if (!month.isValid())
        return usageError(ctx, texts::monthExpected(args.value(1)));
    // After the verb and the month, only --reason may follow.
    const app::Result<QHash<QString, QString>> options = cli::valueOptions(args.mid(2), {kReason});
    if (!options)
        return usageError(ctx, options.errorText());
    // The store is opened only once the whole call has been checked.
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    CorrectionOrigin origin;
    // The journal source names the exact verb, for example "tekvora-cli month close".
    origin.source = QStringLiteral("tekvora-cli month ") + verb;
    origin.reason = options.value().value(kReason);
    const bool closing = verb == QLatin1String("close");
    const app::Result<> done =
        closing ? closeMonth(db::database(), month, origin, checks::noCriticalFindings(QDate::currentDate()))
                : reopenMonth(db::database(), month, origin);
    // A refusal or store error ends with exit code 1.
    if (!done) {
        ctx.err << done.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    ctx.out << (closing ? texts::monthNowClosed(month) : texts::monthReopened(month)) << Qt::endl;
    return cli::ExitOk;
}

const cli::RegisterCliCommand registration{{QStringLiteral("month"), texts::monthSummary, &runMonth}};

} // namespace

} // namespace tekvora::records
