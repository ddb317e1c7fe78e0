/*
 * Checks that backup::ConnectionSession closes the store and opens it again in a way its holders
 * survive. The same QSqlDatabase handle, an open TableCursor and a statement prepared before the
 * close must all read what another connection wrote to the file in between, the way a restore
 * replaces it. If the file is gone or is not a database, reopen() has to return an error text and
 * leave both the store and the cursor closed.
 */
#include "backup/ConnectionSession.h"
#include "db/DbTexts.h"
#include "db/PreparedStatements.h"
#include "db/SqlHelpers.h"
#include "db/TableCursor.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace tekvora;

namespace {

// The row count is read in two ways: through db::preparedStatement, whose statement outlives the
// close, and through a new QSqlQuery.
const QString kCount = QStringLiteral("SELECT count(*) FROM Objekte");

/// What a restore does to the file while the session has it closed: other data under the same name.
void changeClosedStore(const QString &file, const QString &sql)
{
    const QString name = QStringLiteral("restore");
    {
        // A separate connection name keeps the store's own connection untouched. The inner block
        // ends the last QSqlDatabase copy before removeDatabase, because Qt warns when a
        // connection being removed is still in use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QVERIFY(db::execute(sql, other));
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

/// The count the prepared query reads; -1 when it cannot run.
qint64 countOf(QSqlQuery &query)
{
    // exec() runs again on each call, so a statement prepared earlier counts the rows as they are
    // now rather than when it was prepared.
    return query.exec() && query.next() ? query.value(0).toLongLong() : -1;
}

} // namespace

/// The program's store closed and reopened around a restore: whoever holds it reads the restored data.
class TestConnectionSession : public QObject
{
    Q_OBJECT

private slots:
    void holdersReadTheRestoredData();
    void failedReopenIsReported_data();
    void failedReopenIsReported();
};

void TestConnectionSession::holdersReadTheRestoredData()
{
    test::TempDatabase temp;
    QSqlDatabase store = temp.database();
    QVERIFY(db::execute("INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (1, 10, 'Rathaus')", store));
    db::TableCursor cursor(QStringLiteral("Objekte"), store);
    QVERIFY(cursor.open());
    QCOMPARE(countOf(db::preparedStatement(store, kCount)), qint64(1));

    backup::ConnectionSession session(store);
    session.close();
    QVERIFY(!store.isOpen());
    // Closing the session also closes the cursor that was opened on the same store.
    QVERIFY(!cursor.isOpen());
    changeClosedStore(db::databaseFilePath(temp.dataDir()),
                      "INSERT INTO Objekte (O_ID, O_Nr, O_Match) VALUES (2, 20, 'Schule')");
    QVERIFY(session.reopen());

    QVERIFY(store.isOpen());
    QVERIFY(cursor.isOpen());
    // After reopen the cursor again reads the row that was inserted before the close.
    QCOMPARE(cursor.value(QStringLiteral("O_Match")).toString(), QStringLiteral("Rathaus"));
    // The statement prepared before the close now counts 2, because it includes the row written by
    // the second connection.
    QCOMPARE(countOf(db::preparedStatement(store, kCount)), qint64(2));
    QSqlQuery query(temp.database());
    QVERIFY(query.exec(kCount) && query.next());
    QCOMPARE(query.value(0).toInt(), 2);
}

void TestConnectionSession::failedReopenIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addRow("file gone") << QByteArray();
    // 4096 bytes of 'x' give a file that exists but is not a SQLite database.
    QTest::addRow("no database") << QByteArray(4096, 'x');
}

void TestConnectionSession::failedReopenIsReported()
{
    QFETCH(QByteArray, content);
    test::TempDatabase temp;
    QSqlDatabase store = temp.database();
    db::TableCursor cursor(QStringLiteral("Objekte"), store);
    QVERIFY(cursor.open());

    backup::ConnectionSession session(store);
    session.close();
    const QString file = db::databaseFilePath(temp.dataDir());
    // Both rows first remove the store. The second row then writes the broken content under the
    // same name.
    QVERIFY(QFile::remove(file));
    if (!content.isEmpty()) {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(content);
    }
    const app::Result<> reopened = session.reopen();
    QVERIFY(!reopened);
    // A missing file gets the fixed text naming the path in native separators. For the broken file
    // only a non-empty message is required.
    if (content.isEmpty())
        QCOMPARE(reopened.errorText(), db::texts::storeFileMissing.arg(QDir::toNativeSeparators(file)));
    else
        QVERIFY(!reopened.errorText().isEmpty());
    QVERIFY(!store.isOpen());
    QVERIFY(!cursor.isOpen());
}

QTEST_GUILESS_MAIN(TestConnectionSession)
#include "TestConnectionSession.moc"
