/*
 * Starts the remote-maintenance program from the program root as a detached process. An executable
 * "Gast" is preferred, then "Gast.exe".
 */
#include "ftp/RemoteService.h"

#include "ftp/FtpTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tekvora::ftp {

app::Result<void> startRemoteService(const QString &programRoot)
{
    const QDir root(programRoot);
    // This path stays when neither candidate is an executable file, so the failure text names
    // "Gast.exe".
    QString program = root.absoluteFilePath(QStringLiteral("Gast.exe"));
    for (const QString &name : {QStringLiteral("Gast"), QStringLiteral("Gast.exe")}) {
        const QFileInfo candidate(root.absoluteFilePath(name));
        if (candidate.isFile() && candidate.isExecutable()) {
            program = candidate.absoluteFilePath();
            break;
        }
    }
    // The program's working directory is the program root.
    if (!QProcess::startDetached(program, {}, root.absolutePath()))
        return app::failure(texts::remoteServiceFailed(program));
    return {};
}

} // namespace tekvora::ftp
