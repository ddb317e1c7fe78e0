// tekvora-cli correct: one field of a visit or person record, by the rules and with the journal of free editing.

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "stats/MdeEditor.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

namespace {

const QString kTable = QStringLiteral("--table");
const QString kId = QStringLiteral("--id");
const QString kField = QStringLiteral("--field");
const QString kValue = QStringLiteral("--value");
const QString kReason = QStringLiteral("--reason");

int runCorrect(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << texts::correctUsage;
        return cli::ExitOk;
    }
    // --reason is the only option of the five that may be left out; without it the correction
    // carries an empty reason.
    const app::Result<QHash<QString, QString>> parsed = cli::valueOptions(args, {kTable, kId, kField, kValue, kReason});
    bool numbered = false;
    // The id is parsed only when the options parsed. numbered stays false for a missing or
    // non-numeric --id, so "--id 12a" ends in the usage error below.
    const qint64 id = parsed ? parsed.value().value(kId).toLongLong(&numbered) : 0;
    if (!parsed || !numbered || !parsed.value().contains(kTable) || !parsed.value().contains(kField)
        || !parsed.value().contains(kValue)) {
        // A parse error is reported with its own text; missing or bad required options get the
        // generic message.
        ctx.err << (parsed ? texts::correctOptionsNeeded : parsed.errorText()) << " (tekvora-cli correct --help)"
                << Qt::endl;
        return cli::ExitUsage;
    }
    const QHash<QString, QString> &options = parsed.value();
    const cli::ClientStore opened(ctx);
    if (!opened.isOpen())
        return cli::ExitFailed;
    records::CorrectionOrigin origin;
    origin.source = QStringLiteral("tekvora-cli correct");
    origin.reason = options.value(kReason);
    // The origin names this command as the source of the correction, together with the reason
    // given.
    MdeEditor editor(db::database(), origin);
    if (const app::Result<> done =
            editor.correctField(options.value(kTable), id, options.value(kField), options.value(kValue));
        !done) {
        ctx.err << done.errorText() << Qt::endl;
        return cli::ExitFailed;
    }
    ctx.out << texts::corrected(options.value(kTable), id, options.value(kField)) << Qt::endl;
    return cli::ExitOk;
}

// Registers the command under the name "correct" during static initialisation, before main runs.
const cli::RegisterCliCommand registration{
    {QStringLiteral("correct"), QStringLiteral("Ein Feld der Statistik mit Grund korrigieren"), &runCorrect}};

} // namespace

} // namespace tekvora::stats
