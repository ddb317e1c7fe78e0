// The "sql" and "exec" commands of tekvora-cli: queries and statements of the program's dialect on the
// store of client 1.
#include "app/AppTexts.h"
#include "app/TextFile.h"
#include "cli/CliCommand.h"
#include "cli/ClientStore.h"
#include "db/CdfLine.h"
#include "db/Database.h"
#include "db/DbTexts.h"
#include "db/SqlHelpers.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlRecord>

namespace {

using namespace tekvora;

// Unlike the CDF export, which leaves memos and pictures out, the command shows every column: a memo as
// its text on the one line of its record, a picture by its size.
QString resultLine(const QSqlRecord &record, const QList<db::FieldType> &types)
{
    // The static expression is compiled once. Matching "\r\n" first turns a Windows line break
    // into one space instead of two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
    const db::StoredValues row(record);
    QString line;
    // Columns beyond the known field types are left out of the line.
    for (int i = 0; i < row.columnCount() && i < types.size(); ++i) {
        // A null picture takes the export path below, like any other null value.
        if (types[i] == db::FieldType::Graphic && row.storageClass(i) != db::StorageClass::Null)
            line += db::texts::pictureSize(row.value(i).toByteArray().size());
        else
            db::appendExportText(line, row, i, types[i]);
        // Every value, the last one included, is followed by ';'.
        line += u';';
    }
    // Line breaks inside memos become spaces, so each record stays on a single output line.
    return line.replace(lineBreak, QStringLiteral(" "));
}

QString resultHeader(const QSqlRecord &record)
{
    QString line;
    for (int i = 0; i < record.count(); ++i)
        line += record.fieldName(i) + u';';
    return line;
}

int runSql(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << db::texts::sqlUsage;
        return cli::ExitOk;
    }
    QString sql;
    QString outFile;
    bool header = false;
    // "--header" is a flag, and "--out" takes the next argument as the file name. The first other
    // argument not starting with "--" is the query. A second query, an unknown option or a
    // trailing "--out" without a name is a usage error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--header")) {
            header = true;
        } else if (args[i] == QLatin1String("--out") && i + 1 < args.size()) {
            outFile = args[++i];
        } else if (sql.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            sql = args[i];
        } else {
            ctx.err << app::texts::unknownArgument(args[i]) << Qt::endl;
            return cli::ExitUsage;
        }
    }
    // A missing or whitespace-only query is refused before the client store is opened.
    if (sql.trimmed().isEmpty()) {
        ctx.err << "Keine Abfrage angegeben (tekvora-cli sql --help)." << Qt::endl;
        return cli::ExitUsage;
    }
    const cli::ClientStore store(ctx);
    if (!store.isOpen())
        return cli::ExitFailed;

    app::Result<QSqlQuery> opened = db::openQuery(sql, db::database());
    if (!opened) {
        ctx.err << opened.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    QSqlQuery &query = opened.value();
    QStringList lines;
    QList<db::FieldType> types;
    // The header comes only on request and only for a SELECT, and it is written even when no rows
    // follow.
    if (header && query.isSelect())
        lines.append(resultHeader(query.record()));
    while (query.next()) {
        // Field types are fetched once, after the first row is available, and reused for every
        // later row.
        if (types.isEmpty())
            types = db::resultFieldTypes(query);
        lines.append(resultLine(query.record(), types));
    }
    // An error met while stepping through rows is reported, and no partial output is written.
    if (query.lastError().isValid()) {
        ctx.err << query.lastError().text() << Qt::endl;
        return cli::ExitFailed;
    }
    // Lines end in CRLF, including the last. No rows and no header give empty output.
    const QString text = lines.isEmpty() ? QString() : lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    if (outFile.isEmpty()) {
        ctx.out << text;
        return cli::ExitOk;
    }
    QSaveFile file(outFile);
    // The file is written in Windows-1252. QSaveFile replaces an existing file only when commit
    // succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(app::encodeWindows1252(text)) < 0 || !file.commit()) {
        ctx.err << "Die Datei " << outFile << " kann nicht geschrieben werden: " << file.errorString() << Qt::endl;
        return cli::ExitFailed;
    }
    return cli::ExitOk;
}

int runExec(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << db::texts::execUsage;
        return cli::ExitOk;
    }
    // The statement must come as exactly one argument, so a statement with spaces must be quoted
    // by the shell.
    if (args.size() != 1 || args.first().trimmed().isEmpty()) {
        ctx.err << "Genau eine Anweisung angeben (tekvora-cli exec --help)." << Qt::endl;
        return cli::ExitUsage;
    }
    const cli::ClientStore store(ctx);
    if (!store.isOpen())
        return cli::ExitFailed;
    const app::Result<void> result = db::execute(args.first(), db::database());
    if (!result.ok()) {
        ctx.err << result.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    return cli::ExitOk;
}

// These namespace-scope objects pass each command's name, summary text and handler to the CLI's
// command registration.
const cli::RegisterCliCommand registerSql{{QStringLiteral("sql"), db::texts::sqlSummary, &runSql}};
const cli::RegisterCliCommand registerExec{{QStringLiteral("exec"), db::texts::execSummary, &runExec}};

} // namespace
