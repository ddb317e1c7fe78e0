/*
 * Registers the "demo" command. It parses the options, claims the demo directory beside the data
 * root, takes the single-instance lock in the demo's settings directory, then prepares and fills
 * the client. While filling it prints the progress text as lines, and at the end a summary. Wrong
 * options print the reason on stderr and give ExitUsage. Other failures go through the context's
 * prompt and give ExitFailed.
 */
#include "Version.h"
#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "cli/ClientStore.h"
#include "app/PrivateDir.h"
#include "app/ProgramRoot.h"
#include "app/ProgressSink.h"
#include "app/Startup.h"
#include "app/UserPrompt.h"
#include "cli/CliCommand.h"
#include "db/UpgradeProgress.h"
#include "demo/DemoClient.h"
#include "demo/DemoRoot.h"
#include "demo/DemoTexts.h"
#include "platform/SingleInstanceLock.h"

#include <QDir>

namespace tekvora::demo::cli {

namespace {

using tekvora::cli::CliContext;
using tekvora::cli::ExitFailed;
using tekvora::cli::ExitOk;
using tekvora::cli::ExitUsage;

// Mirrors the "höchstens 120" in texts::demoUsage.
constexpr int kMaxMonths = 120;

void printHelp(QTextStream &out)
{
    out << texts::demoUsage;
}

struct DemoOptions
{
    int months = 3;
    quint64 seed = 1;
    bool seedGiven = false;
    // Evaluated when DemoOptions is constructed, so it defaults to the day before the run.
    QDate lastDay = QDate::currentDate().addDays(-1);
};

/// The options, or the German reason they are wrong.
app::Result<DemoOptions> parseOptions(const QStringList &args)
{
    DemoOptions options;
    // Options come as name–value pairs. A last argument without a value is reported as an unknown
    // argument, even if its name is valid.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size())
            return app::failure(app::texts::unknownArgument(option));
        // ++i consumes the value, so the loop goes on with the next option name. A repeated option
        // overwrites the earlier value.
        const QString value = args[++i];
        bool ok = false;
        if (option == QLatin1String("--months")) {
            options.months = value.toInt(&ok);
            if (!ok || options.months < 0 || options.months > kMaxMonths)
                return app::failure(QStringLiteral("--months braucht eine Zahl von 0 bis %1.").arg(kMaxMonths));
        } else if (option == QLatin1String("--seed")) {
            options.seed = value.toULongLong(&ok);
            options.seedGiven = true;
            if (!ok)
                return app::failure(QStringLiteral("--seed braucht eine ganze Zahl ab 0."));
        } else if (option == QLatin1String("--to")) {
            // A text that does not match dd.MM.yyyy, or an impossible day, gives an invalid date.
            options.lastDay = QDate::fromString(value, QStringLiteral("dd.MM.yyyy"));
            if (!options.lastDay.isValid())
                return app::failure(QStringLiteral("--to braucht ein Datum TT.MM.JJJJ."));
        } else {
            return app::failure(app::texts::unknownArgument(option));
        }
    }
    return options;
}

/// Week lines as the fill goes.
class LineProgress : public app::ProgressSink
{
public:
    explicit LineProgress(QTextStream &out) : m_out(out) {}
    // Only the text is shown, one line per call. Range and value updates are left to the
    // ProgressSink base.
    void setText(const QString &text) override { m_out << text << Qt::endl; }

private:
    QTextStream &m_out;
};

int runDemo(CliContext &ctx, const QStringList &args)
{
    if (tekvora::cli::wantsHelp(args)) {
        printHelp(ctx.out);
        return ExitOk;
    }
    const app::Result<DemoOptions> parsed = parseOptions(args);
    if (!parsed) {
        ctx.err << parsed.errorText() << " (demo --help)" << Qt::endl;
        return ExitUsage;
    }
    const DemoOptions &options = parsed.value();

    const QString root = app::demoRoot(ctx.root);
    // The requested seed goes to the claim, but the returned marker carries the seed the demo
    // keeps. For an existing demo that is the recorded seed, and the note below tells the user so.
    const app::Result<DemoMarker> claimed = claimDemoRoot(root, options.seed);
    if (!claimed) {
        ctx.prompt.error(claimed.errorText());
        return ExitFailed;
    }
    const DemoMarker &marker = claimed.value();
    if (options.seedGiven && marker.seed != options.seed)
        ctx.out << texts::demoKeepsSeed(marker.seed) << Qt::endl;

    app::ClientDirs dirs(root, 1, app::demoSettingsDirectory());
    // The lock name is derived from the product version, so copies of the same version exclude
    // each other on this demo.
    platform::SingleInstanceLock lock(dirs.settingsDir(),
                                      app::Startup::instanceLockName(QStringLiteral(TEKVORA_PRODUCT_VERSION)));
    if (!lock.tryAcquire()) {
        ctx.prompt.error(texts::demoInUse);
        return ExitFailed;
    }
    app::PrivateDir privateDir;
    if (!tekvora::cli::prepareClient(ctx, dirs, privateDir))
        return ExitFailed;
    db::UpgradeProgress quietUpgrade;
    LineProgress progress(ctx.out);
    const app::Result<DemoSummary> filled =
        setUpDemoClient(dirs, privateDir, marker, DemoRequest::monthsUpTo(options.months, options.lastDay),
                        QStringLiteral(TEKVORA_PRODUCT_VERSION), ctx.prompt, quietUpgrade, progress);
    if (!filled) {
        ctx.prompt.error(filled.errorText());
        return ExitFailed;
    }
    const DemoSummary &summary = filled.value();
    // When the summary has no valid start date, the line about booked scans is left out; the ready
    // line is printed anyway.
    if (summary.from.isValid())
        ctx.out << "Scans vom " << summary.from.toString(QStringLiteral("dd.MM.yyyy")) << " bis "
                << summary.to.toString(QStringLiteral("dd.MM.yyyy")) << " verbucht (" << summary.scanFiles
                << " Scannerdateien)." << Qt::endl;
    ctx.out << "Demo-Mandant bereit: " << QDir::toNativeSeparators(root) << "\n"
            << summary.visits << " Objektbesuche, " << summary.personRecords << " Mitarbeiterzeiten." << Qt::endl;
    return ExitOk;
}

// Built during static initialisation, so the command is registered before main parses arguments.
tekvora::cli::RegisterCliCommand registration{{QStringLiteral("demo"), texts::demoSummary, &runDemo}};

} // namespace

} // namespace tekvora::demo::cli
