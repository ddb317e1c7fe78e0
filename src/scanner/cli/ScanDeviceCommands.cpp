/*
 * Implements the scan subcommands of the command-line tool and registers them through static
 * RegisterScanSubcommand objects. read, clock and clear all go through runOperation. It prints
 * help or parses options, opens the client store, and loads the scan settings. It then wires a
 * Csp2Link, the scanner register, a printing monitor and an error-noticing prompt into
 * ScannerOperations, and turns any error shown into a failing exit code. ports lists the detected
 * serial ports, and discard removes the import file after confirmation without opening the client
 * store.
 */
#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/ProgramRoot.h"
#include "app/UserPrompt.h"
#include "cli/ClientStore.h"
#include "db/Database.h"
#include "platform/SerialPortMap.h"
#include "scanner/Csp2Link.h"
#include "scanner/ScanFile.h"
#include "scanner/ScanSettings.h"
#include "scanner/ScannerMonitor.h"
#include "scanner/ScannerOperations.h"
#include "scanner/ScannerRegister.h"
#include "scanner/ScannerTexts.h"
#include "scanner/cli/ScanSubcommand.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include <optional>

using tekvora::cli::CliContext;
using tekvora::cli::ExitFailed;
using tekvora::cli::ExitOk;
using tekvora::cli::ExitUsage;

namespace tekvora::scanner::cli {

namespace {

/// Passes everything on and remembers whether an error was shown: that decides the exit code.
class ErrorNoticingPrompt : public app::UserPrompt
{
public:
    // Holds the caller's prompt by reference, so it must not outlive it; only error() is tracked.
    explicit ErrorNoticingPrompt(app::UserPrompt &inner) : m_inner(inner) {}
    bool confirm(const QString &text, Preset preset) override { return m_inner.confirm(text, preset); }
    void inform(const QString &text) override { m_inner.inform(text); }
    void error(const QString &text) override
    {
        // Set before forwarding, so errors that ScannerOperations reports itself count as much as
        // the one runOperation shows for a failed result.
        m_errorShown = true;
        m_inner.error(text);
    }
    bool errorShown() const { return m_errorShown; }

private:
    app::UserPrompt &m_inner;
    bool m_errorShown = false;
};

/// Labels and listing as lines of text.
class PrintingMonitor : public ScannerMonitor
{
public:
    explicit PrintingMonitor(QTextStream &out) : m_out(out) {}
    void addListingLine(const QString &line) override { m_out << line << Qt::endl; }
    void showBarcodeCount(const QString &text) override { label(texts::barcodesLabel, text); }
    void showDeviceId(const QString &text) override { label(texts::deviceIdLabel, text); }
    void showClock(const QString &text) override { label(texts::clockLabel, text); }

private:
    void label(const QString &caption, const QString &text)
    {
        // An empty text prints no line at all.
        if (!text.isEmpty())
            m_out << caption << ": " << text << Qt::endl;
    }
    QTextStream &m_out;
};

// clock and clear default to on, so read synchronizes the clock and clears the memory unless told
// not to.
struct Options
{
    QString port;
    bool clock = true;
    bool clear = true;
};

/// Parses the options `allowed` of {"--port", "--no-clock", "--no-clear"}.
app::Result<Options> parseOptions(QStringList args, const QStringList &allowed)
{
    Options options;
    while (!args.isEmpty()) {
        // takeFirst consumes the by-value copy of the arguments, which lets --port take the next
        // one as its value.
        const QString arg = args.takeFirst();
        // A known option outside `allowed` also fails: "scan clock --no-clear" yields
        // unknownArgument("--no-clear").
        if (!allowed.contains(arg))
            return app::failure(app::texts::unknownArgument(arg));
        if (arg == QLatin1String("--port")) {
            if (args.isEmpty())
                return app::failure(texts::portNeedsValue);
            // A repeated --port keeps the last value.
            options.port = args.takeFirst();
        } else if (arg == QLatin1String("--no-clock")) {
            options.clock = false;
        } else if (arg == QLatin1String("--no-clear")) {
            options.clear = false;
        }
    }
    return options;
}

using Operation = std::function<app::Result<>(ScannerOperations &, const ScannerSetup &, const Options &)>;

int runOperation(CliContext &ctx, const QStringList &args, const QStringList &allowed, const QString &usage,
                 const Operation &operation)
{
    if (tekvora::cli::wantsHelp(args)) {
        ctx.out << usage;
        return ExitOk;
    }
    const app::Result<Options> parsed = parseOptions(args, allowed);
    if (!parsed) {
        ctx.err << parsed.errorText() << Qt::endl << usage;
        return ExitUsage;
    }
    const Options &options = parsed.value();
    const tekvora::cli::ClientStore store(ctx);
    const app::ClientDirs &dirs = store.dirs();
    // Nothing is printed here; the exit is failed when the store is not open or the scan directory
    // cannot be created.
    if (!store.isOpen() || !QDir().mkpath(dirs.scanDir()))
        return ExitFailed;
    ErrorNoticingPrompt prompt(ctx.prompt);
    const app::Result<ScanSettings> loaded = loadScanSettings(scanSettingsPath(dirs.scanDir()), {});
    // An unreadable settings file is reported but does not stop the run, which continues with
    // unreadScanSettings. The error already shown still makes the exit code ExitFailed.
    if (!loaded)
        prompt.error(loaded.errorText());
    const ScanSettings settings = loaded.valueOr(unreadScanSettings({}));
    // A given --port overrides the port from the settings; an empty one falls back to
    // settings.port.
    const ScannerSetup setup{options.port.isEmpty() ? settings.port : options.port, scanFilePath(dirs.scanDir()), {}};

    Csp2Link link;
    ScandevRegister scanners(db::database());
    PrintingMonitor monitor(ctx.out);
    ScannerOperations operations(link, scanners, prompt, monitor);
    if (const app::Result<> done = operation(operations, setup, options); !done)
        prompt.error(done.errorText());
    // The exit code follows what was shown, not only the operation's result.
    return prompt.errorShown() ? ExitFailed : ExitOk;
}

int runRead(CliContext &ctx, const QStringList &args)
{
    return runOperation(
        ctx, args, {"--port", "--no-clock", "--no-clear"}, texts::readUsage,
        [](ScannerOperations &operations, const ScannerSetup &setup, const Options &options) {
            const app::Result<bool> read = operations.readScanner(setup, {options.clock, options.clear});
            // Only the success or failure of readScanner matters here; its bool value is dropped.
            return read ? app::Result<>() : read.error();
        });
}

int runClock(CliContext &ctx, const QStringList &args)
{
    return runOperation(ctx, args, {"--port"}, texts::clockUsage,
                        [](ScannerOperations &operations, const ScannerSetup &setup, const Options &) {
                            return operations.setClock(setup);
                        });
}

int runClear(CliContext &ctx, const QStringList &args)
{
    return runOperation(ctx, args, {"--port"}, texts::clearUsage,
                        [](ScannerOperations &operations, const ScannerSetup &setup, const Options &) {
                            return operations.clearMemory(setup);
                        });
}

// A subcommand without options: --help prints its usage, anything else is refused with it.
std::optional<int> helpOrStrayArgument(CliContext &ctx, const QStringList &args, const QString &usage)
{
    if (tekvora::cli::wantsHelp(args)) {
        ctx.out << usage;
        return ExitOk;
    }
    if (!args.isEmpty()) {
        ctx.err << app::texts::unknownArgument(args.first()) << Qt::endl << usage;
        return ExitUsage;
    }
    // nullopt tells the caller to go on with its own work.
    return std::nullopt;
}

int runPorts(CliContext &ctx, const QStringList &args)
{
    const QString usage = texts::portsUsage;
    if (const std::optional<int> exitCode = helpOrStrayArgument(ctx, args, usage))
        return *exitCode;
    const QList<platform::SerialPort> ports = platform::detectSerialPortList();
    // Finding no port is not a failure: the message is printed and the exit is ExitOk.
    if (ports.isEmpty())
        ctx.out << texts::noScanner << Qt::endl;
    // Numbering starts at 1, the number that --port n and SCANPORT refer to.
    for (qsizetype i = 0; i < ports.size(); ++i)
        ctx.out << texts::portChoice(int(i + 1), ports[i].path, ports[i].device, ports[i].opticon) << Qt::endl;
    return ExitOk;
}

int runDiscard(CliContext &ctx, const QStringList &args)
{
    const QString usage = texts::discardUsage;
    if (const std::optional<int> exitCode = helpOrStrayArgument(ctx, args, usage))
        return *exitCode;
    // Uses only the directories under the program root, without a ClientStore, so no database is
    // opened.
    const app::ClientDirs dirs(app::programRoot(ctx.root));
    const QString scanFile = scanFilePath(dirs.scanDir());
    if (!QFile::exists(scanFile)) {
        ctx.err << "Es gibt keine Importdatei " << scanFile << "." << Qt::endl;
        return ExitFailed;
    }
    const app::Result<bool> discarded = discardScanFile(scanFile, ctx.prompt);
    if (!discarded)
        ctx.prompt.error(discarded.errorText());
    // Both an error and a false result give ExitFailed.
    return discarded.valueOr(false) ? ExitOk : ExitFailed;
}

// Each object pairs a subcommand name and its summary with the handler that runs it.
const RegisterScanSubcommand readRegistration{
    {QStringLiteral("read"), QStringLiteral("Scanner in die Importdatei lesen"), &runRead}};
const RegisterScanSubcommand clockRegistration{{QStringLiteral("clock"), texts::setScannerClock, &runClock}};
const RegisterScanSubcommand clearRegistration{{QStringLiteral("clear"), texts::clearScanner, &runClear}};
const RegisterScanSubcommand portsRegistration{{QStringLiteral("ports"), texts::portsSummary, &runPorts}};
const RegisterScanSubcommand discardRegistration{{QStringLiteral("discard"), texts::discardImport, &runDiscard}};

} // namespace

} // namespace tekvora::scanner::cli
