/*
 * Finds the program's read-only files, preferring a copy below the data root over the installed
 * share directory.
 */
#include "app/ResourceFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tekvora::app {

QString installedShareDirectory()
{
    // Without an application object there is no program directory to look beside, so the share
    // directory counts as absent.
    if (!QCoreApplication::instance())
        return {};
    const QFileInfo share(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tekvora"));
    return share.isDir() ? share.canonicalFilePath() + QLatin1Char('/') : QString();
}

QString resourcePath(const QString &root, const QString &relativePath, const QString &shareDir)
{
    const QString own = root + relativePath;
    // When the share directory has no copy either, the root's own path is returned.
    if (QFileInfo::exists(own) || shareDir.isEmpty() || !QFileInfo::exists(shareDir + relativePath))
        return own;
    return shareDir + relativePath;
}

} // namespace tekvora::app
