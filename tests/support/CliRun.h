#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tekvora::test {

/// What a run of tekvora-cli left behind.
struct CliRun
{
    int exitCode = -1; ///< -1 when it did not end in time
    QString out;
    QString err;
};

/// The built tekvora-cli; a test that runs it is declared with tekvora_add_test(... CLI).
QString cliProgram();

/// Runs tekvora-cli with args and waits for its end (a minute at most).
CliRun runCli(const QStringList &args,
              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

/// This process's environment with the settings directory and the default data root below dir
/// and no TEKVORA_ROOT, so a run touches nothing of the user's own.
QProcessEnvironment isolatedEnvironment(const QString &dir);

} // namespace tekvora::test
