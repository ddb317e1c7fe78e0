/*
 * Drives the database opening functions against temporary directories and checks what they leave
 * on disk and in SQLite. Each case opens a store with openOrCreateClientDatabase or
 * openMainDatabase, queries it through database(), and calls closeDatabase before the next open,
 * so opens and closes alternate on the one named connection. Broken files are written at
 * databaseFilePath to prove that neither open path replaces them. Older stores are imitated by
 * dropping indexes or form rows before the store is reopened.
 */
#include "db/Database.h"
#include "db/Schema.h"
#include "db/TemplateDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora::db;

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void createsThenOpens();
    void neverCreatesOverABrokenStore_data();
    void neverCreatesOverABrokenStore();
    void missingStoreIsNotCreatedByOpen();
    void failureMessageNamesAliasAndPath();
    void openingAddsIndexesAnOlderStoreLacks();
    void openingAddsBuiltInFormsAnOlderStoreLacks();
};

void TestDatabase::createsThenOpens()
{
    QTemporaryDir dir;
    QVERIFY(openOrCreateClientDatabase(dir.path()).ok());
    QVERIFY(tableExists("Firmen.db", database()));
    QSqlQuery query(database());
    QVERIFY(query.exec("PRAGMA journal_mode"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
    QVERIFY(query.exec("update Firmen set F_Name1='Tekvora GmbH'"));
    // finish releases the statement so that no query is still active when the connection is
    // closed.
    query.finish();
    closeDatabase();

    // The second open finds the existing file, so the name written above must survive instead of a
    // fresh store being made.
    QVERIFY(openOrCreateClientDatabase(dir.path()).ok());
    QSqlQuery again(database());
    QVERIFY(again.exec("select F_Name1 from Firmen"));
    QVERIFY(again.next());
    QCOMPARE(again.value(0).toString(), QStringLiteral("Tekvora GmbH"));
    again.finish();
    closeDatabase();
}

void TestDatabase::neverCreatesOverABrokenStore_data()
{
    QTest::addColumn<QByteArray>("content");
    // Two broken stores: readable text repeated 200 times, and a 4096-byte block of zero bytes.
    QTest::addRow("not a database") << QByteArray("This is a text file, not a database at all.\n").repeated(200);
    QTest::addRow("empty header") << QByteArray(4096, '\0');
}

void TestDatabase::neverCreatesOverABrokenStore()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile file(databaseFilePath(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // Both the plain open and the create path must fail, leave no connection registered under
    // kConnectionName, and leave the file exactly as written.
    QVERIFY(!openMainDatabase(dir.path()).errorText().isEmpty());
    QVERIFY(!openOrCreateClientDatabase(dir.path()).ok());
    QVERIFY(!QSqlDatabase::contains(kConnectionName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestDatabase::missingStoreIsNotCreatedByOpen()
{
    QTemporaryDir dir;
    // openDatabase alone on an empty directory must report an error and must not create a store
    // file.
    const tekvora::app::Result<void> result = openDatabase(kConnectionName, dir.path());
    QVERIFY(!result.ok());
    QVERIFY(!result.errorText().isEmpty());
    QVERIFY(!databaseFileExists(dir.path()));
}

void TestDatabase::failureMessageNamesAliasAndPath()
{
    QTemporaryDir dir;
    QFile file(databaseFilePath(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("garbage").repeated(1000));
    file.close();
    const tekvora::app::Result<> opened = openMainDatabase(dir.path());
    // The message must begin with the alias, the path and the fixed failure text, and some detail
    // must follow after "Message: ".
    const QString expectedStart =
        "Datenbank-Alias (Daten)Vidizavid\nin Pfad:" + dir.path() + "\nkann nicht erstellt werden!\nMessage: ";
    QVERIFY2(opened.errorText().startsWith(expectedStart), qPrintable(opened.errorText()));
    QVERIFY(opened.errorText().size() > expectedStart.size());
}

void TestDatabase::openingAddsIndexesAnOlderStoreLacks()
{
    QTemporaryDir dir;
    QVERIFY(openOrCreateClientDatabase(dir.path()).ok());
    {
        // An older store: one index never made, and a unique one missing over a site number given twice.
        QSqlQuery query(database());
        QVERIFY(query.exec("DROP INDEX MdePJ_I_PTaetigNr"));
        QVERIFY(query.exec("DROP INDEX Objekte_O_INr"));
        // Two sites share O_Nr 7, which a unique index on that number would reject.
        QVERIFY(query.exec("INSERT INTO Objekte (O_ID, O_Nr) VALUES (1, 7), (2, 7)"));
    }
    closeDatabase();

    QVERIFY(openMainDatabase(dir.path()));
    QSqlQuery query(database());
    QVERIFY(query.exec("SELECT name FROM sqlite_master WHERE type = 'index' AND name IN"
                       " ('MdePJ_I_PTaetigNr', 'Objekte_O_INr')"));
    QStringList indexes;
    while (query.next())
        indexes << query.value(0).toString();
    // Only the non-unique index is rebuilt. The unique index stays missing, the open still
    // succeeds, and neither duplicate row is deleted.
    QCOMPARE(indexes, QStringList{"MdePJ_I_PTaetigNr"});
    QVERIFY(query.exec("SELECT count(*) FROM Objekte WHERE O_Nr = 7") && query.next());
    QCOMPARE(query.value(0).toInt(), 2);
    query.finish();
    closeDatabase();
}

void TestDatabase::openingAddsBuiltInFormsAnOlderStoreLacks()
{
    QTemporaryDir dir;
    QVERIFY(openOrCreateClientDatabase(dir.path()).ok());
    {
        // An older store: made before the exception list's report, with a form description of its own.
        QSqlQuery query(database());
        // Removing form 96000 and renaming form 15000 turns the new store into the older one that
        // the block comment describes.
        QVERIFY(query.exec("DELETE FROM QrFrmDef WHERE QF_ID = 96000"));
        QVERIFY(query.exec("UPDATE QrFrmDef SET Q_Comment = 'Meine Objektliste' WHERE QF_ID = 15000"));
    }
    closeDatabase();

    const tekvora::app::Result<> opened = openMainDatabase(dir.path());
    QVERIFY2(opened, qPrintable(opened.errorText()));
    QSqlQuery query(database());
    QVERIFY(query.exec("SELECT QF_ID, Q_FormType, Q_FileName, Q_Comment, Q_Protect, Q_SelectGroup FROM QrFrmDef"
                       " WHERE QF_ID IN (15000, 96000) ORDER BY QF_ID"));
    QStringList forms;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields << query.value(i).toString();
        forms << fields.join(u'|');
    }
    // The missing form 96000 comes back with its built-in values, while form 15000 keeps the
    // user's comment, so reopening adds rows without overwriting existing ones.
    QCOMPARE(forms, (QStringList{"15000|15000|ORM15000.QFD|Meine Objektliste|1|15000",
                                 "96000|96000|ORM96000.QFD|Prüfliste|1|96000"}));
    QVERIFY(query.exec("SELECT count(*) FROM QrFrmDef") && query.next());
    // The total equals builtInForms().size(), so no built-in form was added twice.
    QCOMPARE(query.value(0).toInt(), builtInForms().size());
    query.finish();
    closeDatabase();
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "TestDatabase.moc"
