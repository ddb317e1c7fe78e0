#include "app/ClientSetup.h"

#include "app/AppTexts.h"
#include "app/ClientDataLock.h"
#include "app/ClientDirs.h"
#include "app/DeletionGuard.h"
#include "app/DirectorySwap.h"
#include "app/FileUtils.h"
#include "app/PathsFile.h"
#include "app/PrivateDir.h"
#include "app/UserPrompt.h"

namespace tekvora::app {

namespace {

void createOrTell(UserPrompt &prompt, const QString &dir)
{
    if (!forceDirs(dir))
        prompt.error(texts::dirCouldNotBeCreated(dir));
}

} // namespace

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

bool prepareClientDirs(ClientDirs &dirs, PrivateDir &privateDir, UserPrompt &prompt)
{
    // A restore a crash interrupted is completed or undone before any directory is made again; a
    // journal that is not followed leaves everything as it is, and the program does not run on it.
    // The journal of a restore another copy is running is that copy's to finish.
    ClientDataLock lock(dirs);
    if (lock.acquire(0))
        if (const Result<> recovered = recoverDirectorySwap(dirs, prompt); !recovered) {
            prompt.error(recovered.errorText());
            return false;
        }
    deriveClientDirs(dirs, privateDir);
    createOrTell(prompt, dirs.netDir());
    if (!forceDirs(dirs.dataDir())) {
        prompt.error(texts::dirCouldNotBeCreated(dirs.dataDir()));
        return false;
    }
    loadPathsFile(dirs, prompt);
    protectFromDeletion(dirs.backupDir());
    for (const QString &dir : {dirs.backupDir(), dirs.imexDir(), dirs.printFormDir(), dirs.tempDir()})
        createOrTell(prompt, dir);
    return true;
}

} // namespace tekvora::app
