/*
 * Builds a throwaway SQLite store inside a temporary directory and opens it under a fixed
 * connection name. The store holds the schema tables the selection dialogs read. Helpers insert
 * sites and print-form definitions and read back a form's select group. The constructor must run
 * first, because it adds and opens the connection that every helper prepares its queries on. The
 * destructor closes the handle and drops the held QSqlDatabase copy before removing the named
 * connection, so no object still refers to it at removal.
 */
#pragma once

#include "support/TempDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace tekvora::test {

/// A data directory with the tables the selection dialogs show, open as the program's connection.
class SelectionTables
{
public:
    SelectionTables()
    {
        // Qt replaces an existing connection of the same name when adding one, so only one
        // instance should be alive at a time. The name must match the one the destructor removes.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Vidizavid"));
        db.setDatabaseName(dir.filePath(QStringLiteral("tekvora.db")));
        // If the open fails, QVERIFY records the failure and leaves the constructor early, so the
        // schema tables are never created.
        QVERIFY(db.open());
        createSchemaTables(db, {QStringLiteral("Objekte"), QStringLiteral("Personal"), QStringLiteral("Taetig"),
                                QStringLiteral("AusfIV"), QStringLiteral("QrFrmDef")});
    }

    ~SelectionTables()
    {
        db.close();
        // Resetting db first leaves no QSqlDatabase object bound to the connection when
        // removeDatabase runs.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("Vidizavid"));
    }

    // Binds values to the positional ? placeholders in order. A failed prepare or exec fails the
    // current test with the driver's error text.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(db);
        QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
        for (const QVariant &v : values)
            query.addBindValue(v);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // nr fills both O_ID and O_Nr. A null match is stored as SQL NULL, while name and ort are
    // passed as given.
    void addSite(int nr, const QString &match, const QString &name = {}, const QString &ort = {})
    {
        exec(QStringLiteral("INSERT INTO Objekte (O_ID, O_Nr, O_Match, O_Name1, O_Ort) VALUES (?, ?, ?, ?, ?)"),
             {nr, nr, match.isNull() ? QVariant() : match, name, ort});
    }

    void addForm(int id, bool protect, int selectGroup, const QString &comment = {})
    {
        // The form type is the id rounded down to its hundred, so 15312 gives 15300. The file name
        // pads the id to five digits, so 42 gives ORM00042.QFD. protect is stored as 1 or 0.
        exec(QStringLiteral("INSERT INTO QrFrmDef (QF_ID, Q_FormType, Q_FileName, Q_Comment, Q_Protect, Q_SelectGroup) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {id, id / 100 * 100, QStringLiteral("ORM%1.QFD").arg(id, 5, 10, QLatin1Char('0')), comment,
              protect ? 1 : 0, selectGroup});
    }

    int selectGroup(int formId)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT Q_SelectGroup FROM QrFrmDef WHERE QF_ID = ?"));
        query.addBindValue(formId);
        // Returns -1 when the query fails or no form has that id, which keeps a missing row apart
        // from a stored group of 0.
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

    // Declared before db, so it exists when the constructor builds the database path and is
    // destroyed only after db.
    QTemporaryDir dir;
    QSqlDatabase db;
};

} // namespace tekvora::test
