/*
 * Builds a temporary program root for client 0001 that backup tests archive and restore. It holds
 * a store with three staff rows, a database version file and one file in each of the other
 * backed-up directories. Static helpers read a directory tree or a store back into sorted maps, so
 * a test can compare the state before and after a restore. Each store helper opens its own
 * short-lived connection under one fixed name and removes it again before returning, so calls can
 * follow one another.
 */
#include "BackupFixture.h"

#include "UpgradeFixture.h"
#include "app/VersionFile.h"
#include "db/Database.h"

#include <QDirIterator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace tekvora::test {

namespace fx = upgradefixture;

namespace {
// One connection name shared by the constructor and every static reader; each of them removes it
// before returning, so two of them are never open at the same time.
const QString kConnection = QStringLiteral("BackupFixture");
}

// The temporary directory is created before dirs because it is declared first, so its path is
// valid here.
BackupFixture::BackupFixture() : dirs(fx::clientDirs(m_temp.path() + u'/'))
{
    // The backup directory is set to the default one, and the export directory is set below the
    // root.
    dirs.setBackupDir(dirs.defaultBackupDir());
    dirs.setExportDir(root() + QStringLiteral("Export/"));
    QVERIFY(db::createDatabase(kConnection, dirs.dataDir()).ok());
    // Closed again straight away so the named connection is free before the store is filled.
    db::closeDatabase(kConnection);
    fx::fillTable(dirs.dataDir(), QStringLiteral("Personal"), 3);
    QVERIFY(app::writeDatabaseVersion(dirs, 126));
    // A lock file and a subdirectory in the data directory, which a backup has to handle too.
    write(QStringLiteral("Data0001/data.lck"), "lock");
    write(QStringLiteral("Data0001/Sub2009/notiz.txt"), "Notiz im Unterverzeichnis");
    write(QStringLiteral("QRFD0001/ORM00100.QFD"), "Formular");
    write(QStringLiteral("Scan0001/Scandata.ini"), "[Scanner]\r\nSCANPORT=1\r\n");
    write(QStringLiteral("IMEX0001/Objekt.imp"), "Importdefinition");
    write(QStringLiteral("Tbst0001/Text1.rtf"), "{\\rtf1 Textbaustein}");
    // Both target directories must exist for the backup and the export to write into.
    QVERIFY(QDir().mkpath(dirs.backupDir()));
    QVERIFY(QDir().mkpath(dirs.exportDir()));
}

void BackupFixture::write(const QString &relative, const QByteArray &content) const
{
    fx::writeTextFile(root() + relative, content);
}

QMap<QString, QByteArray> BackupFixture::files(const QString &dir)
{
    QMap<QString, QByteArray> found;
    // Hidden files are included, and subdirectories are walked recursively.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to dir, so trees under different roots can be compared directly.
        found.insert(QDir(dir).relativeFilePath(path), fx::readFile(path));
    }
    return found;
}

QMap<QString, QStringList> BackupFixture::storeRows(const QString &dataDir)
{
    QMap<QString, QStringList> tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(db::databaseFilePath(dataDir));
        // If the store cannot be opened, an empty map is returned.
        if (db.open()) {
            for (const QString &table : db.tables()) {
                QStringList rows;
                // The table name is quoted, so any table name the store reports can be queried.
                QSqlQuery query(QStringLiteral("SELECT * FROM \"%1\"").arg(table), db);
                while (query.next()) {
                    QStringList values;
                    for (int i = 0; i < query.record().count(); ++i)
                        values << query.value(i).toString();
                    // The columns are joined with '|', e.g. "1|101|Becker" for a three-column row.
                    rows << values.join(u'|');
                }
                // Sorting makes the comparison independent of the order the rows come back in.
                rows.sort();
                tables.insert(table, rows);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kConnection);
    return tables;
}

QMap<QString, QStringList> BackupFixture::storeData(const QString &dataDir)
{
    QMap<QString, QStringList> tables = storeRows(dataDir);
    // Each restore adds a journal row, so leaving this table out lets stores from before and after
    // a restore compare equal.
    tables.remove(QStringLiteral("Korrektur"));
    return tables;
}

QStringList BackupFixture::journal(const QString &dataDir)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(db::databaseFilePath(dataDir));
        if (db.open()) {
            // Rows are listed oldest first by their id, six columns each.
            QSqlQuery query(QStringLiteral("SELECT KR_Quelle, KR_Tabelle, KR_Feld, KR_Alt, KR_Neu, KR_Grund FROM "
                                           "Korrektur ORDER BY KR_ID"),
                            db);
            while (query.next()) {
                QStringList values;
                // Fixed at the six selected columns, in the order of the SELECT.
                for (int i = 0; i < 6; ++i)
                    values << query.value(i).toString();
                rows << values.join(u'|');
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kConnection);
    return rows;
}

} // namespace tekvora::test
