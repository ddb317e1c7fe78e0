#include "app/ClientSetup.h"

#include "app/AppTexts.h"
#include "app/ClientDataLock.h"
#include "app/ClientDirs.h"
#include "app/DeletionGuard.h"
#include "app/DirectorySwap.h"
#include "app/FileUtils.h"
#include "app/PathsFile.h"
#include "app/PrivateDir.h"

namespace tekvora::app {

void deriveClientDirs(ClientDirs &dirs, PrivateDir &privateDir)
{
    // Whatever a marker or a journal names, no tree removal takes the client's data away.
    for (const QString &dir : {dirs.root(), dirs.dataDir(), dirs.defaultBackupDir()})
        protectFromDeletion(dir);
    forceDirs(dirs.netDir());
    privateDir.acquire(dirs.privatesDir());
    dirs.setPrivateDir(privateDir.path());
    for (const QString &dir : {dirs.scanDir(), dirs.imexDir(), dirs.tempDir(), dirs.soundDir()})
        forceDirs(dir);
}

Result<QStringList> prepareClientDirs(ClientDirs &dirs, PrivateDir &privateDir, UserPrompt &prompt)
{
    // A restore a crash interrupted is completed or undone before any directory is made again; a
    // journal that is not followed leaves everything as it is, and the program does not run on it.
    // The journal of a restore another copy is running is that copy's to finish.
    ClientDataLock lock(dirs);
    if (lock.acquire(0))
        if (const Result<> recovered = recoverDirectorySwap(dirs); !recovered)
            return recovered.error();
    deriveClientDirs(dirs, privateDir);
    QStringList problems;
    const auto create = [&problems](const QString &dir) {
        if (!forceDirs(dir))
            problems << texts::dirCouldNotBeCreated(dir);
    };
    create(dirs.netDir());
    if (!forceDirs(dirs.dataDir()))
        return failure((problems << texts::dirCouldNotBeCreated(dirs.dataDir())).join(QStringLiteral("\n\n")));
    if (const Result<> loaded = loadPathsFile(dirs, prompt); !loaded)
        problems << loaded.errorText();
    protectFromDeletion(dirs.backupDir());
    for (const QString &dir : {dirs.backupDir(), dirs.imexDir(), dirs.printFormDir(), dirs.tempDir()})
        create(dir);
    return problems;
}

} // namespace tekvora::app
