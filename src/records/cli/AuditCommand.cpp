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

// Export options that runAudit reads itself, in addition to the filter options.
const QString kFormat = QStringLiteral("--format");
const QString kOut = QStringLiteral("--out");

/// The options without their leading "--", as the filter names them.
QVariantMap filterArguments(const QHash<QString, QString> &options)
{
    // Strips the leading "--" so that "--staff" becomes "staff". --format and --out are passed
    // along too, under "format" and "out".
    QVariantMap arguments;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        arguments.insert(it.key().mid(2), it.value());
    return arguments;
}

int runAudit(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::auditUsage;
        return cli::ExitOk;
    }
    const app::Result<QHash<QString, QString>> options = cli::valueOptions(
        args, {QStringLiteral("--") + kAuditFrom, QStringLiteral("--") + kAuditTo, QStringLiteral("--") + kAuditStaff,
               QStringLiteral("--") + kAuditSite, QStringLiteral("--") + kAuditUser, kFormat, kOut});
    // When the options could not be parsed, the filter carries their error, so a single message
    // covers both failures.
    const app::Result<AuditFilter> filter = options ? auditFilterOf(filterArguments(options.value())) : options.error();
    // Without --format the export is CDF. After failed options the empty name finds no format.
    const QString formatName = options ? options.value().value(kFormat, QStringLiteral("cdf")) : QString();
    const std::optional<imex::ExportFormat> format = imex::exportFormatByName(formatName);
    // A filter error takes precedence in the message. The Fixed format is refused like an unknown
    // format name.
    if (!filter || !format || *format == imex::ExportFormat::Fixed) {
        ctx.err << (filter ? texts::auditFormats : filter.errorText()) << " (tekvora-cli audit --help)" << Qt::endl;
        return cli::ExitUsage;
    }
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    // The options have succeeded by this point, since a failure would have reached the filter and
    // returned above.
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
        // The error may join a headline and its reason with \r, which is printed as a line break.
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

const cli::RegisterCliCommand registration{{QStringLiteral("audit"), texts::auditSummary, &runAudit}};

} // namespace

} // namespace tekvora::records
