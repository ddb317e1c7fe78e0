/*
 * Makes sure the template client below the data root has a current database, a print form
 * directory and the import templates. Each step stops at the first failure with its German
 * message. The database is rebuilt when the version file does not match or the database file is
 * missing. Import files that already exist are left as they are.
 */
#include "db/ClientTemplates.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/FileUtils.h"
#include "app/VersionFile.h"
#include "db/ClientUpgrade.h"
#include "db/Database.h"
#include "db/ImportTemplateFiles.h"
#include "db/TemplateDatabase.h"
#include "db/UpgradeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tekvora::db {

namespace {

app::Result<> createDir(const QString &dir)
{
    if (!app::forceDirs(dir))
        return app::failure(app::texts::dirCouldNotBeCreated(dir));
    return {};
}

app::Result<> ensureTemplateDatabase(const app::ClientDirs &templateDirs)
{
    const QString dir = templateDirs.dataDir();
    // Both must hold, a matching version and an existing database file, for the template to be
    // kept.
    if (app::readDatabaseVersion(templateDirs) == kCurrentDatabaseVersion && QFileInfo(databaseFilePath(dir)).isFile())
        return {};
    // "Version.Dat" is written last, so a template without it is unfinished and built anew.
    if (const app::Result<> created = createDir(dir); !created)
        return created;
    // The old files are removed before the database is created, so a rebuilt template does not mix
    // with the remains of an earlier one.
    if (const app::Result<> removed = removeDatabaseFiles(dir); !removed)
        return removed;
    if (const app::Result<> created = createTemplateDatabase(dir); !created)
        return created;
    // The version is written only after the database was created, so its presence marks a finished
    // template.
    if (!app::writeDatabaseVersion(templateDirs, kCurrentDatabaseVersion))
        return app::failure(app::texts::fileNotWritten(templateDirs.versionFile()));
    return {};
}

app::Result<> ensureImportTemplates(const QString &dir)
{
    if (const app::Result<> created = createDir(dir); !created)
        return created;
    for (const ImportTemplateFile &file : importTemplateFiles()) {
        const QString path = QDir(dir).filePath(file.name);
        // Existing files are kept, so changes made to a template survive.
        if (QFileInfo::exists(path))
            continue;
        QSaveFile out(path);
        // QSaveFile replaces the target only on commit, so a failed write leaves no partial file.
        // A short write counts as a failure too.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.content) != file.content.size() || !out.commit())
            return app::failure(app::texts::fileNotWritten(path));
    }
    return {};
}

} // namespace

app::Result<> ensureClientTemplates(const app::ClientDirs &dirs)
{
    // A ClientDirs over the same root and settings directory, with 0 as its second argument, names
    // the template's directories.
    const app::ClientDirs templateDirs(dirs.root(), 0, dirs.settingsDir());
    if (const app::Result<> database = ensureTemplateDatabase(templateDirs); !database)
        return database;
    if (const app::Result<> forms = createDir(templateDirs.printFormDir()); !forms)
        return forms;
    return ensureImportTemplates(templateDirs.imexDir());
}

} // namespace tekvora::db
