// tekvora-cli check: the exception list of a period as CDF lines.

#include "app/AppTexts.h"
#include "app/Dates.h"
#include "checks/CheckRules.h"
#include "checks/CheckRun.h"
#include "checks/ChecksTexts.h"
#include "cli/CliCommand.h"
#include "cli/ClientStore.h"
#include "db/CdfTextLines.h"
#include "db/Database.h"
#include "stats/StatsTexts.h"

#include <optional>

namespace tekvora::checks {

namespace {

const char *const kUsage =
    "Aufruf: tekvora-cli check --from TT.MM.JJJJ --to TT.MM.JJJJ [--severity kritisch|warnung|hinweis]\n\n"
    "Prüft die gebuchten Daten des Zeitraums mit den eingeschalteten Prüfregeln und gibt die Prüfliste als\n"
    "CDF-Zeilen aus (jedes Feld gefolgt von \";\", Zeilenende CR LF): zuerst die Spaltenüberschriften, dann je\n"
    "Prüfpunkt Regel, Schwere, Datum, Mitarbeiternummer, Objektnummer und Text, nach Schwere und Datum\n"
    "sortiert. --severity gibt nur die Prüfpunkte dieser Schwere aus.\n"
    "Exit-Code 0: keine kritischen Prüfpunkte im Zeitraum; 3: kritische Prüfpunkte vorhanden (auch wenn\n"
    "--severity sie nicht ausgibt); 1: Datenbankfehler; 2: falscher Aufruf.\n";

constexpr int kExitCritical = 3;

struct Options
{
    stats::StatsPeriod period;
    std::optional<Severity> severity;
};

std::optional<Severity> severityNamed(const QString &name)
{
    for (const Severity severity : {Severity::Critical, Severity::Warning, Severity::Note})
        if (severityText(severity).compare(name, Qt::CaseInsensitive) == 0)
            return severity;
    return std::nullopt;
}

app::Result<Options> parseOptions(const QStringList &args)
{
    Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg != QLatin1String("--from") && arg != QLatin1String("--to") && arg != QLatin1String("--severity"))
            return app::failure(app::texts::unknownArgument(arg));
        if (i + 1 >= args.size())
            return app::failure(app::texts::optionNeedsValue(arg));
        const QString value = args.at(++i);
        if (arg == QLatin1String("--severity")) {
            options.severity = severityNamed(value);
            if (!options.severity)
                return app::failure(QStringLiteral("--severity erwartet kritisch, warnung oder hinweis."));
            continue;
        }
        const QDate date = QDate::fromString(value, QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            return app::failure(stats::texts::invalidDate(value));
        (arg == QLatin1String("--from") ? options.period.start : options.period.end) = date;
    }
    if (!options.period.start.isValid() || !options.period.end.isValid())
        return app::failure(QStringLiteral("--from und --to sind anzugeben."));
    return options;
}

QString numberText(int number)
{
    return number == 0 ? QString() : QString::number(number);
}

int runCheck(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage;
        return cli::ExitOk;
    }
    const app::Result<Options> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (tekvora-cli check --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const Options &options = parsed.value();
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    const app::Result<QList<CheckPoint>> points = checkPeriod(db::database(), options.period, QDate::currentDate());
    if (!points) {
        ctx.err << points.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    db::CdfTextLines lines({QStringLiteral("Regel"), QStringLiteral("Schwere"), QStringLiteral("Datum"),
                            QStringLiteral("PersNr"), QStringLiteral("ObjNr"), QStringLiteral("Text")});
    const QLatin1String lineEnd("\r\n");
    ctx.out << lines.header() << lineEnd;
    for (const CheckPoint &point : points.value()) {
        if (options.severity && point.severity != *options.severity)
            continue;
        ctx.out << lines.line({ruleDef(point.rule).code, severityText(point.severity), app::dateText(point.date),
                               numberText(point.persNr), numberText(point.objNr), point.text})
                << lineEnd;
    }
    ctx.out.flush();
    return countOf(points.value(), Severity::Critical) > 0 ? kExitCritical : cli::ExitOk;
}

const cli::RegisterCliCommand registration{
    {QStringLiteral("check"), QStringLiteral("Prüfliste eines Zeitraums ausgeben"), &runCheck}};

} // namespace

} // namespace tekvora::checks
