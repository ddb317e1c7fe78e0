/*
 * Gives posting tests a SQLite store in a temporary directory holding the seven tables they touch.
 * exec and rows end the process with qFatal on any SQL error. The destructor closes the connection
 * and removes it from Qt's registry.
 */
#pragma once

#include "support/TempDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <QTest>

namespace tekvora::test {

/// A store in a temporary directory with the tables scan processing and posting touch.
class PostingStore
{
public:
    PostingStore()
    {
        // Each store takes its own name from the counter, so several stores can be open at once.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        db.setDatabaseName(dir.filePath(QStringLiteral("tekvora.sqlite")));
        db.open();
        for (const char *sql : {
                 "PRAGMA journal_mode = WAL",
                 "PRAGMA synchronous = NORMAL",
             })
            exec(QString::fromLatin1(sql));
        createSchemaTables(db, {QStringLiteral("Scanimp"), QStringLiteral("MdeObj"), QStringLiteral("MdePJ"),
                                QStringLiteral("Scandev"), QStringLiteral("Objekte"), QStringLiteral("Personal"),
                                QStringLiteral("Taetig")});
    }
    ~PostingStore()
    {
        const QString name = db.connectionName();
        db.close();
        // The handle is cleared first because removeDatabase expects no QSqlDatabase still
        // referring to the connection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    void exec(const QString &sql)
    {
        QSqlQuery query(db);
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    }

    /// Rows of a query as "a|b|c" texts.
    QStringList rows(const QString &sql)
    {
        QSqlQuery query(db);
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        QStringList out;
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // Declared before db, so the directory exists when the constructor takes the file path from
    // it.
    QTemporaryDir dir;
    QSqlDatabase db;

private:
    static QString connectionName()
    {
        static int counter = 0;
        return QStringLiteral("posting-test-%1").arg(++counter);
    }
};

} // namespace tekvora::test
