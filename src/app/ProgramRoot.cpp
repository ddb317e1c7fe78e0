/*
 * Works out the program's data root and settings directory from an explicit value, $TEKVORA_ROOT
 * and the XDG variables, and derives the demo directories beside them. Every result passes through
 * asDirectory, so it is absolute, cleaned and ends in "/". Nothing is created on disk.
 */
#include "app/ProgramRoot.h"

#include <QDir>
#include <QFileInfo>

namespace tekvora::app {

namespace {
// Relative XDG values are invalid by the XDG rules and are ignored.
QString xdgBase(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls back to the path below home. For example, with
    // XDG_DATA_HOME unset the base is "$HOME/.local/share".
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + QLatin1Char('/') + fallbackBelowHome;
}

const QString kDemoName = QStringLiteral("tekvora-demo");

// The directory of that name beside `dir`.
QString sibling(const QString &dir, const QString &name)
{
    // cleanPath drops the trailing "/", so path() yields the parent. For example,
    // "/h/.local/share/tekvora/" gives "/h/.local/share/tekvora-demo/".
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(dir));
    return asDirectory(QFileInfo(clean).path() + QLatin1Char('/') + name);
}

} // namespace

QString asDirectory(const QString &path)
{
    // Relative paths resolve against the current working directory. cleanPath strips any trailing
    // separator, so exactly one "/" is appended.
    QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (!clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}

QString programRoot(const QString &explicitRoot)
{
    // A root made only of blanks counts as not given. The explicit root is trimmed before use, as
    // is the environment value below.
    if (!explicitRoot.trimmed().isEmpty())
        return asDirectory(explicitRoot.trimmed());
    const QString fromEnvironment = qEnvironmentVariable("TEKVORA_ROOT").trimmed();
    if (!fromEnvironment.isEmpty())
        return asDirectory(fromEnvironment);
    return asDirectory(xdgBase("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/tekvora"));
}

QString settingsDirectory()
{
    return asDirectory(xdgBase("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/tekvora"));
}

QString demoRoot(const QString &dataRoot)
{
    return sibling(dataRoot, kDemoName);
}

QString demoSettingsDirectory()
{
    return sibling(settingsDirectory(), kDemoName);
}

} // namespace tekvora::app
