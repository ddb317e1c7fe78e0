// tekvora-cli check: the exception list of a period as CDF lines.

#include "app/Dates.h"
#include "checks/CheckRules.h"
#include "checks/CheckRun.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/CdfTextLines.h"
#include "db/Database.h"

namespace tekvora::checks {

namespace {

const char *const kUsage =
    "Aufruf: tekvora-cli check --from TT.MM.JJJJ --to TT.MM.JJJJ [--severity kritisch|warnung|hinweis]\n\n"
    "Prüft die gebuchten Daten des Zeitraums mit den eingeschalteten Prüfregeln und gibt die Prüfliste als\n"
    "CDF-Zeilen aus (jedes Feld gefolgt von \";\", Zeilenende CR LF): zuerst die Spaltenüberschriften, dann je\n"
    "Prüfpunkt Regel, Schwere, Datum, Mitarbeiternummer, Objektnummer und Text, nach Schwere und Datum\n"
    "sortiert. --severity gibt nur die Prüfpunkte dieser Schwere aus (mehrere durch Komma getrennt).\n"
    "Exit-Code 0: keine kritischen Prüfpunkte im Zeitraum; 3: kritische Prüfpunkte vorhanden (auch wenn\n"
    "--severity sie nicht ausgibt); 1: Datenbankfehler; 2: falscher Aufruf.\n";

constexpr int kExitCritical = 3;

const QString kFrom = QStringLiteral("--from");
const QString kTo = QStringLiteral("--to");
const QString kSeverity = QStringLiteral("--severity");

app::Result<CheckRequest> parseOptions(const QStringList &args)
{
    const app::Result<QHash<QString, QString>> values = cli::valueOptions(args, {kFrom, kTo, kSeverity});
    if (!values)
        return values.error();
    return checkRequestOf(values.value().value(kFrom), values.value().value(kTo), values.value().value(kSeverity));
}

int runCheck(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage;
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
    const app::Result<QList<CheckPoint>> points = checkPeriod(db::database(), request.period, QDate::currentDate());
    if (!points) {
        ctx.err << points.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    db::CdfTextLines lines({QStringLiteral("Regel"), QStringLiteral("Schwere"), QStringLiteral("Datum"),
                            QStringLiteral("PersNr"), QStringLiteral("ObjNr"), QStringLiteral("Text")});
    const QLatin1String lineEnd("\r\n");
    ctx.out << lines.header() << lineEnd;
    for (const CheckPoint &point : points.value()) {
        if (!request.severities.contains(point.severity))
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
