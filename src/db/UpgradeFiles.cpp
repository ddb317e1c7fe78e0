/*
 * Handles the files of a data directory during upgrade and backup: listing its database files,
 * deleting them, checking for an existing store, copying only missing files, and renaming a used
 * directory aside. holdsDatabase probes the store read-only on a temporary connection that it
 * removes before returning.
 */
#include "db/UpgradeFiles.h"

#include "app/AppTexts.h"
#include "db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <filesystem>
#include <system_error>

namespace tekvora::db {

namespace {

bool holdsFiles(const QString &dir)
{
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // Stops at the first file found, including hidden ones and files in subdirectories; empty
    // subdirectories count as empty.
    return it.hasNext();
}

QString withoutSlash(QString dir)
{
    // Strips trailing slashes so "bak/" becomes "bak.1" rather than "bak/.1"; the size check keeps
    // a lone "/".
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

} // namespace

QStringList databaseFilesIn(const QString &dir)
{
    const QString file = databaseFilePath(dir);
    return {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"), file + QStringLiteral("-journal"),
            QDir(dir).filePath(QStringLiteral("Version.Dat"))};
}

app::Result<> removeDatabaseFiles(const QString &dir)
{
    QStringList stayed;
    for (const QString &file : databaseFilesIn(dir)) {
        std::error_code error;
        // With the error_code overload nothing is thrown, and a file that does not exist is not an
        // error, so absent companion files do not fail.
        std::filesystem::remove(std::filesystem::path(file.toStdString()), error);
        if (error)
            stayed << app::texts::fileNotDeleted(file, error.value());
    }
    if (!stayed.isEmpty())
        return app::failure(stayed.join(u'\n'));
    return {};
}

bool holdsDatabase(const QString &dir)
{
    const QString file = databaseFilePath(dir);
    if (!QFileInfo(file).isFile())
        return false;
    const QString connection = QStringLiteral("ClientCheck");
    // Starts true so a file that cannot be opened or queried counts as held and is kept.
    bool holds = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Read-only, so the probe never creates or changes the file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")) && query.next())
                holds = query.value(0).toInt() > 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return holds;
}

bool copyMissingFiles(const QString &sourceDir, const QString &targetDir)
{
    const QDir source(sourceDir);
    if (!QDir().mkpath(targetDir))
        return false;
    QDirIterator it(sourceDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(targetDir).filePath(source.relativeFilePath(file));
        // An existing target is the user's and is never overwritten.
        if (QFileInfo::exists(target))
            continue;
        // Stops at the first failure; files copied before it remain.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

bool moveAsideIfUsed(const QString &dir)
{
    // A missing or empty directory can be used as it is.
    if (!QFileInfo::exists(dir) || !holdsFiles(dir))
        return true;
    const QString base = withoutSlash(dir);
    // The first free suffix wins: if "bak.1" exists, "bak" becomes "bak.2". The loop only ends
    // through the return.
    for (int n = 1;; ++n) {
        const QString aside = base + u'.' + QString::number(n);
        if (!QFileInfo::exists(aside))
            return QDir().rename(base, aside);
    }
}

} // namespace tekvora::db
