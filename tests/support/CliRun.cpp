/*
 * Runs the built command-line program as a child process, waits for it and returns its exit code
 * and both output streams decoded as UTF-8. isolatedEnvironment moves the child's settings and
 * data directories below a given directory.
 */
#include "support/CliRun.h"

#include "TestPrograms.h"

#include <QProcess>

namespace tekvora::test {

QString cliProgram()
{
    return QStringLiteral(TEKVORA_CLI);
}

CliRun runCli(const QStringList &args, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(cliProgram(), args);
    // On timeout the default CliRun is returned: exit code -1 and empty output.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QProcessEnvironment isolatedEnvironment(const QString &dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/cfg"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/xdg"));
    // This keeps a root set in the caller's environment from reaching the child.
    environment.remove(QStringLiteral("TEKVORA_ROOT"));
    return environment;
}

} // namespace tekvora::test
