/*
 * Builds client data stores of an older version for the upgrade tests by opening the SQLite file
 * of a data directory under one named Qt connection, running statements on it and closing it
 * again. withStore opens and removes that connection around each piece of work, so each helper
 * call stands on its own, and no helper may run inside another's work because they share the one
 * name. writeVersion125Client creates every schema table, with the staff table in its older shape,
 * seeds a few records and writes the version file; fillTable, column and exec then act on such a
 * store. Failures are reported through QTest checks, so these helpers belong inside a running
 * test.
 */
#include "UpgradeFixture.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/TemplateDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace tekvora::test::upgradefixture {

namespace {

// The one connection name all helpers use; Qt keeps connections by name, so it must be free again
// before the next helper adds it.
const QString kConnection = QStringLiteral("UpgradeFixture");

// The inner block ends the QSqlDatabase handle's life before removeDatabase, because Qt removes a
// connection cleanly only when no handle to it is left. A failed open fails the current test and
// returns before work runs.
template<typename Work>
void withStore(const QString &dataDir, Work work)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(db::databaseFilePath(dataDir));
        QVERIFY(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

// Binds values in list order to the statement's ? marks. A failed prepare or exec fails the test
// with the driver's message and the SQL text, but returns only from run, so the caller goes on
// with its next statement.
void run(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text() + u' ' + sql));
    for (const QVariant &value : values)
        query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text() + u' ' + sql));
}

// Derives the version-125 shape of "Personal" from today's definition: removes the field 126
// added, appends the dropped one as a 30-character string and, with withoutKey, drops the primary
// index so a repeated P_ID can be stored.
db::TableDef oldStaffTable(bool withoutKey)
{
    db::TableDef def = *db::tableDef(QStringLiteral("Personal"));
    def.fields.removeIf([](const db::FieldDef &field) { return field.name == kAddedStaffField; });
    def.fields.append({kDroppedStaffField, db::FieldType::String, 30});
    if (withoutKey)
        def.indexes.removeIf([](const db::IndexDef &index) { return index.isPrimary(); });
    return def;
}

} // namespace

// Taken from the first built-in form, so the user's form in the old data shares its type with a
// built-in one.
int userFormType()
{
    return db::builtInForms().first().formType;
}

// Follows the type, so both change together: a type of 7 would give id 57.
int userFormId()
{
    return userFormType() + 50;
}

// Client number 1; the settings path ends in a slash, so root "/tmp/x" gives "/tmp/x/settings/".
app::ClientDirs clientDirs(const QString &root)
{
    return app::ClientDirs(root, 1, QDir(root).filePath(QStringLiteral("settings")) + u'/');
}

// Tables, staff, company, rotation, FTP and form records all go in one transaction, committed once
// at the end.
void writeVersion125Client(const app::ClientDirs &dirs, int staff, bool duplicateStaffKey)
{
    const QString dataDir = dirs.dataDir();
    QVERIFY(QDir().mkpath(dataDir));
    withStore(dataDir, [&](QSqlDatabase &db) {
        db.transaction();
        for (const db::TableDef &table : db::schemaTables()) {
            const db::TableDef def = table.name == QLatin1String("Personal") ? oldStaffTable(duplicateStaffKey) : table;
            for (const QString &statement : db::createStatements(def))
                run(db, statement);
        }
        for (int i = 1; i <= staff; ++i) {
            // With duplicateStaffKey and three staff the P_IDs are 1, 1, 3, while P_Nr stays 101,
            // 102, 103.
            const int id = duplicateStaffKey && i == 2 ? 1 : i;
            run(db,
                QStringLiteral(
                    "INSERT INTO Personal (P_ID, P_Nr, P_Name1, P_Vorname, P_Aktiv, P_Eintritt, P_Bruttolohn, %1) "
                    "VALUES (?, ?, ?, ?, 1, '2007-02-01', 1234.5, ?)")
                    .arg(kDroppedStaffField),
                {id, 100 + i, QStringLiteral("Müller %1").arg(i), QStringLiteral("Anna"),
                 QStringLiteral("alt %1").arg(i)});
        }
        run(db, QStringLiteral("INSERT INTO Firmen (F_ID, F_Mandant, F_NameIntern) VALUES (1, 1, 'Alte Firma')"));
        run(db,
            QStringLiteral("INSERT INTO AusfIV (AI_ID, AI_Text, AI_Wochen, A_Sort) VALUES (99, 'Alter Turnus', 9, 1)"));
        run(db, QStringLiteral("INSERT INTO FtpDef (Ftp_ID, Ftp_Description) VALUES (1, 'Server')"));
        run(db,
            QStringLiteral("INSERT INTO QrFrmDef (QF_ID, Q_FormType, Q_FileName, Q_Comment, Q_Protect, Q_SelectGroup) "
                           "VALUES (?, ?, ?, 'Eigenes Formular', 0, 7000)"),
            {userFormId(), userFormType(), db::formFileName(userFormId())});
        QVERIFY(db.commit());
    });
    // The version text, with a CR LF line end, is written only after the store has been committed.
    writeTextFile(dirs.versionFile(), "125\r\n");
}

// Builds one INSERT ... SELECT whose recursive CTE yields n from 1 to count, with one SQL
// expression per field by type: _ID and _Nr integers take n, other integers n % 100 (so 100 gives
// 0), floats and money n * 0.25, flags n % 2, dates and times fixed literals, graphics NULL.
void fillTable(const QString &dataDir, const QString &table, int count)
{
    QStringList values;
    const db::TableDef def = *db::tableDef(table);
    for (const db::FieldDef &field : def.fields) {
        switch (field.type) {
        case db::FieldType::Int32:
        case db::FieldType::Int16:
            values << (field.name.endsWith(QLatin1String("_ID")) || field.name.endsWith(QLatin1String("_Nr"))
                           ? QStringLiteral("n")
                           : QStringLiteral("n % 100"));
            break;
        case db::FieldType::Float:
        case db::FieldType::Money:
            values << QStringLiteral("n * 0.25");
            break;
        case db::FieldType::Bool:
            values << QStringLiteral("n % 2");
            break;
        case db::FieldType::Date:
            values << QStringLiteral("'2026-01-15'");
            break;
        case db::FieldType::DateTime:
            values << QStringLiteral("'2026-01-15 08:30:00'");
            break;
        case db::FieldType::Time:
            values << QStringLiteral("'08:30:00'");
            break;
        case db::FieldType::Graphic:
            values << QStringLiteral("NULL");
            break;
        default:
            // Other fields get their name, a space and n, cut to the field size or to 40 when the
            // size is 0 or less; a field "X_Name" of size 5 reads "X_Nam" in every row.
            values << QStringLiteral("substr('%1 ' || n, 1, %2)").arg(field.name).arg(field.size > 0 ? field.size : 40);
        }
    }
    // The expressions follow def.fields in order, the same order fieldNames() gives, so each
    // column receives its own expression.
    exec(dataDir,
         QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                        "WHERE n < %3) SELECT %4 FROM seq")
             .arg(table, def.fieldNames().join(u','))
             .arg(count)
             .arg(values.join(u',')));
}

// Only the first column of each row is collected, and all rows are read before withStore closes
// the store.
QVariantList column(const QString &dataDir, const QString &sql)
{
    QVariantList values;
    withStore(dataDir, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text() + u' ' + sql));
        while (query.next())
            values << query.value(0);
    });
    return values;
}

void exec(const QString &dataDir, const QString &sql)
{
    withStore(dataDir, [&](QSqlDatabase &db) { run(db, sql); });
}

// Creates the parent directories first; Truncate drops any earlier content, and the QFile
// destructor closes the file.
void writeTextFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A missing or unreadable file yields an empty array, the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are included; paths are made relative to dir and sorted, so two listings compare
// equal whatever order the iterator visits them in.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace tekvora::test::upgradefixture
