/*
 * Entry point of tekvora-cli. It picks a core or an offscreen GUI application depending on the
 * subcommand, then strips the global options --root, --yes and --no both before and after the
 * command name. --version and --help end the program before any command runs. The command is found
 * by exact name in cliCommands() and run with a context; usage errors give ExitUsage, otherwise
 * the command's return value is the exit code.
 */
#include "Version.h"
#include "app/AppTexts.h"
#include "app/ProgramRoot.h"
#include "cli/CliCommand.h"
#include "cli/CliPrompt.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace tekvora::cli;

namespace {

void printOverview(QTextStream &out)
{
    out << tekvora::app::texts::cliUsage;
    // Sorts a copy, so ordering for display leaves the registry as it is.
    auto commands = cliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return a.name < b.name; });
    for (const CliCommand &command : commands)
        out << "  " << command.name.leftJustified(12) << "  " << command.summary << '\n';
    out << "\nExit-Codes: 0 erfolgreich, 1 fehlgeschlagen, 2 falscher Aufruf.\n";
}

/// Painting needs a GUI application, without a window system: only the commands that paint pay
/// for its start.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    // Scans the raw argv because the application type must be chosen before any application
    // exists. It skips the value of --root and any other option, so only the first word without
    // "-" is looked at.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--root")) {
            ++i;
            continue;
        }
        if (arg.startsWith(QLatin1Char('-')))
            continue;
        const auto &commands = cliCommands();
        const bool paints = std::any_of(commands.begin(), commands.end(), [&](const CliCommand &command) {
            return command.name == arg && command.paints;
        });
        // The first non-option word decides: if it is not a painting command, a core application
        // is made.
        if (!paints)
            break;
        // An explicitly set QT_QPA_PLATFORM is kept. Otherwise "offscreen" lets painting work
        // without a window system.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

enum class Taken { No, Yes, Failed };

/// Takes the global option at args[i] (--root DIR, --yes, --no) out of args.
Taken takeGlobalOption(QStringList &args, qsizetype i, QString &root, CliPrompt::Answer &answer, QTextStream &err)
{
    const QString option = args.at(i);
    if (option == QLatin1String("--root")) {
        if (i + 1 >= args.size()) {
            err << "--root braucht ein Verzeichnis." << Qt::endl;
            return Taken::Failed;
        }
        root = args.at(i + 1);
        // The option and its value are both removed, so index i now names the next unprocessed
        // argument. This is why callers do not advance on Taken::Yes.
        args.remove(i, 2);
        return Taken::Yes;
    }
    if (option == QLatin1String("--yes") || option == QLatin1String("--no")) {
        // When several of --yes and --no are given, the last one wins.
        answer = option == QLatin1String("--yes") ? CliPrompt::Answer::Yes : CliPrompt::Answer::No;
        args.remove(i);
        return Taken::Yes;
    }
    return Taken::No;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tekvora"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // mid(1) drops the program name.
    QStringList args = QCoreApplication::arguments().mid(1);
    QString root;
    CliPrompt::Answer answer = CliPrompt::Answer::Default;
    // Only leading arguments that start with "-" are options; the first word without "-" is the
    // command name.
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const Taken taken = takeGlobalOption(args, 0, root, answer, err);
        if (taken == Taken::Failed)
            return ExitUsage;
        if (taken == Taken::Yes)
            continue;
        // What is left is an option that takeGlobalOption did not take. --version and --help end
        // the program here, and anything else is a usage error.
        const QString option = args.takeFirst();
        if (option == QLatin1String("--version")) {
            out << "Tekvora " << TEKVORA_PRODUCT_VERSION << Qt::endl;
            return ExitOk;
        } else if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            printOverview(out);
            return ExitOk;
        } else {
            err << "Unbekannte Option: " << option << Qt::endl;
            return ExitUsage;
        }
    }
    if (args.isEmpty()) {
        // With no command, the overview goes to stderr and the exit code is ExitUsage.
        printOverview(err);
        return ExitUsage;
    }

    const QString name = args.takeFirst();
    const auto &commands = cliCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(), [&](const CliCommand &command) { return command.name == name; });
    if (found == commands.end()) {
        err << "Unbekannter Befehl: " << name << " (tekvora-cli --help listet die Befehle)" << Qt::endl;
        return ExitUsage;
    }
    // Users type the global options after the command as well ("scan process --yes").
    for (qsizetype i = 0; i < args.size();) {
        const Taken taken = takeGlobalOption(args, i, root, answer, err);
        if (taken == Taken::Failed)
            return ExitUsage;
        // Only an argument that was not taken advances i, because taking one removes it and moves
        // the next into place. For "process --yes x", "--yes" is removed at 1 and then "x" is
        // checked at 1. A subcommand therefore never sees --root, --yes or --no.
        if (taken == Taken::No)
            ++i;
    }
    CliPrompt prompt(out, err, answer);
    CliContext context{tekvora::app::programRoot(root), prompt, out, err};
    return found->run(context, args);
}
