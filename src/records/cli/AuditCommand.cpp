// tekvora-cli audit: the correction journal of a period as CDF lines or an export file.

#include "app/AppTexts.h"
#include "app/ProgressSink.h"
#include "app/TextFile.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "imex/QueryExport.h"
#include "records/AuditQuery.h"
#include "records/RecordsTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tekvora::records {

namespace {

const char *const kUsage =
    "Aufruf: tekvora-cli audit --from TT.MM.JJJJ --to TT.MM.JJJJ [--staff N] [--site N] [--user NAME]\n"
    "                          [--format cdf|xlsx --out DATEI]\n\n"
    "Das Änderungsprotokoll: jede Korrektur der Tage als Zeile mit Zeitpunkt, Benutzer, Rechner, Fenster\n"
    "oder Befehl, Tabelle, Satz (mit Beginn, Objekt und Mitarbeiter), Feld, altem und neuem Wert und Grund;\n"
    "Monatsabschlüsse stehen mit darin. Ohne --out als CDF-Zeilen auf der Standardausgabe.\n"
    "Exit-Code 0: ausgegeben; 1: Datenbankfehler; 2: falscher Aufruf.\n";

const QString kFrom = QStringLiteral("--from");
const QString kTo = QStringLiteral("--to");
const QString kStaff = QStringLiteral("--staff");
const QString kSite = QStringLiteral("--site");
const QString kUser = QStringLiteral("--user");
const QString kFormat = QStringLiteral("--format");
const QString kOut = QStringLiteral("--out");

app::Result<AuditFilter> parseFilter(const QHash<QString, QString> &options)
{
    AuditFilter filter;
    filter.from = QDate::fromString(options.value(kFrom), QStringLiteral("dd.MM.yyyy"));
    filter.to = QDate::fromString(options.value(kTo), QStringLiteral("dd.MM.yyyy"));
    if (!filter.from.isValid() || !filter.to.isValid())
        return app::failure(texts::auditPeriodNeeded);
    for (const auto &[name, number] : {std::pair{kStaff, &filter.staff}, std::pair{kSite, &filter.site}}) {
        if (!options.contains(name))
            continue;
        bool ok = false;
        *number = options.value(name).toInt(&ok);
        if (!ok)
            return app::failure(texts::numberExpected(name));
    }
    filter.user = options.value(kUser);
    return filter;
}

int runAudit(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage;
        return cli::ExitOk;
    }
    const app::Result<QHash<QString, QString>> options =
        cli::valueOptions(args, {kFrom, kTo, kStaff, kSite, kUser, kFormat, kOut});
    const app::Result<AuditFilter> filter = options ? parseFilter(options.value()) : options.error();
    const QString formatName = options ? options.value().value(kFormat, QStringLiteral("cdf")) : QString();
    const std::optional<imex::ExportFormat> format = imex::exportFormatByName(formatName);
    if (!filter || !format || *format == imex::ExportFormat::Fixed) {
        ctx.err << (filter ? texts::auditFormats : filter.errorText()) << " (tekvora-cli audit --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    const QString out = options.value().value(kOut);
    // Without a file the lines go through a temporary one, so the screen shows exactly what a file holds.
    const QString path =
        out.isEmpty()
            ? QDir::temp().filePath(QStringLiteral("tekvora-audit-%1.cdf").arg(QCoreApplication::applicationPid()))
            : out;
    app::ProgressSink quiet;
    const app::Result<qint64> rows =
        imex::exportQuery(auditQuery(filter.value()), *format, path, db::database(), quiet);
    if (!rows) {
        ctx.err << QString(rows.errorText()).replace(u'\r', u'\n') << Qt::endl;
        return cli::ExitFailed;
    }
    if (out.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            ctx.out << app::decodeWindows1252(file.readAll());
        file.remove();
    } else {
        ctx.out << texts::auditWritten(rows.value()) << Qt::endl;
    }
    return cli::ExitOk;
}

const cli::RegisterCliCommand registration{
    {QStringLiteral("audit"), QStringLiteral("Änderungsprotokoll eines Zeitraums ausgeben"), &runAudit}};

} // namespace

} // namespace tekvora::records
