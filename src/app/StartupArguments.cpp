/*
 * Turns the desktop program's command-line arguments into StartupArguments. The "+" switches are
 * tested anywhere in the list through switchGiven, and a single pass picks up "--root" and
 * "--demo".
 */
#include "app/StartupArguments.h"

#include "app/CommandSwitch.h"

namespace tekvora::app {

StartupArguments parseStartupArguments(const QStringList &arguments)
{
    StartupArguments result;
    result.singleInstance = !switchGiven(arguments, QStringLiteral("+DS"));
    result.soundOn = !switchGiven(arguments, QStringLiteral("+NS"));
    result.serviceMode = switchGiven(arguments, QStringLiteral("+SM"));
    const QString rootOption = QStringLiteral("--root");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString argument = arguments[i].trimmed();
        // "--root DIR" takes the next argument untrimmed and skips over it, and a "--root" in last
        // place is ignored. "--root=DIR" takes the rest of the trimmed argument. Both long options
        // are compared with exact case, and a later "--root" overrides an earlier one.
        if (argument == rootOption && i + 1 < arguments.size())
            result.root = arguments[++i];
        else if (argument.startsWith(rootOption + QLatin1Char('=')))
            result.root = argument.mid(rootOption.size() + 1);
        else if (argument == QLatin1String("--demo"))
            result.demo = true;
    }
    return result;
}

} // namespace tekvora::app
