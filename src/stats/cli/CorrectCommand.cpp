// tekvora-cli correct: one field of a visit or person record, by the rules and with the journal of free editing.

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "stats/MdeEditor.h"
#include "stats/StatsTexts.h"

namespace tekvora::stats {

namespace {

const char *const kUsage =
    "Aufruf: tekvora-cli correct --table MdeObj|MdePJ --id N --field FELD --value WERT --reason TEXT\n\n"
    "Ändert ein Feld eines Objekteintrags (MdeObj: SC_ObjNr, SC_ObjBez, SC_Dauer) oder Mitarbeitereintrags\n"
    "(MdePJ: SC_PersNr, SC_Persname, SC_TaetigNr, SC_TaetigText, SC_DauerPers, SC_DauerJob) wie\n"
    "\"Statistik bearbeiten\": Endzeiten und Summen des Objekteintrags werden nachgeführt, jede Änderung\n"
    "steht mit dem Grund im Änderungsprotokoll, ein abgeschlossener Monat wird nicht geändert.\n"
    "Dauern in Stunden (1,5) oder Stunden und Minuten (1:30).\n"
    "Exit-Code 0: geändert; 1: abgelehnt oder Datenbankfehler; 2: falscher Aufruf.\n";

const QString kTable = QStringLiteral("--table");
const QString kId = QStringLiteral("--id");
const QString kField = QStringLiteral("--field");
const QString kValue = QStringLiteral("--value");
const QString kReason = QStringLiteral("--reason");

int runCorrect(cli::CliContext &ctx, const QStringList &args)
{
    if (cli::wantsHelp(args)) {
        ctx.out << kUsage;
        return cli::ExitOk;
    }
    const app::Result<QHash<QString, QString>> parsed = cli::valueOptions(args, {kTable, kId, kField, kValue, kReason});
    bool numbered = false;
    const qint64 id = parsed ? parsed.value().value(kId).toLongLong(&numbered) : 0;
    if (!parsed || !numbered || !parsed.value().contains(kTable) || !parsed.value().contains(kField)
        || !parsed.value().contains(kValue)) {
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

const cli::RegisterCliCommand registration{
    {QStringLiteral("correct"), QStringLiteral("Ein Feld der Statistik mit Grund korrigieren"), &runCorrect}};

} // namespace

} // namespace tekvora::stats
