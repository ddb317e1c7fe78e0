/*
 * Checks how two connections writing to one SQLite store wait for each other. OtherWriter opens
 * its own connection in a thread, starts an immediate transaction with an insert into Banken,
 * holds it, commits, and may loop until stopped. Its constructor returns only after the first
 * transaction has been attempted. The tests then begin an SqlTransaction while the lock is held,
 * read with no transaction, or run tool commands beside the loop, and check that no side fails.
 */
#include "support/CliRun.h"
#include "support/TempDatabase.h"

#include "db/Database.h"
#include "db/SqlTransaction.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>

using namespace tekvora;

namespace {

/// Another copy of the program writing to the store: its own connection in its own thread, each
/// transaction holding the write lock for `holdMs`.
class OtherWriter
{
public:
    // The constructor blocks on m_holding. When it returns, the thread's first BEGIN IMMEDIATE and
    // INSERT have been tried, and if they succeeded the write lock is held.
    OtherWriter(const QString &dataDir, int holdMs, bool loop) : m_dataDir(dataDir), m_holdMs(holdMs), m_loop(loop)
    {
        m_thread = std::thread([this] { run(); });
        m_holding.get_future().wait();
    }
    ~OtherWriter() { stop(); }

    // stop only raises the flag that ends the loop, and a non-looping writer ends after one commit
    // anyway. The destructor also calls stop, so the thread is joined even when a QVERIFY leaves
    // the test early.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int committed() const { return m_committed; }
    QString failure() const { return m_failure; }

private:
    void run()
    {
        const QString name = QStringLiteral("other-writer");
        {
            // The connection is created, used and closed in this thread under its own name, as Qt
            // requires. The inner block destroys db and query before removeDatabase, so the
            // connection is no longer in use when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(db::databaseFilePath(m_dataDir));
            // The 10000 ms busy timeout lets this writer wait for the test's lock instead of
            // failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            db.open();
            QSqlQuery query(db);
            bool first = true;
            do {
                const bool ok =
                    query.exec(QStringLiteral("BEGIN IMMEDIATE"))
                    && query.exec(QStringLiteral("INSERT INTO Banken (BankName, BankBLZ) VALUES ('B', '1')"));
                // The promise is set after the first attempt, even a failed one, so the
                // constructor cannot wait forever. It is set only once because a second set_value
                // would throw.
                if (first) {
                    m_holding.set_value();
                    first = false;
                }
                // The lock is held for holdMs before COMMIT, for example 300 ms in
                // writerWaitsForTheOtherWriter.
                std::this_thread::sleep_for(std::chrono::milliseconds(m_holdMs));
                // If BEGIN or INSERT failed, COMMIT is skipped by the short-circuit and the error
                // text is kept. failure() is read only after stop has joined the thread.
                if (!ok || !query.exec(QStringLiteral("COMMIT"))) {
                    m_failure = query.lastError().text();
                    break;
                }
                ++m_committed;
                // Pausing again after the commit leaves a gap in which the other side can take the
                // lock between loops.
                std::this_thread::sleep_for(std::chrono::milliseconds(m_holdMs));
            } while (m_loop && !m_stop);
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QString m_dataDir;
    int m_holdMs;
    bool m_loop;
    std::thread m_thread;
    std::promise<void> m_holding;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_committed{0};
    QString m_failure;
};

// Returns -1 when the query fails, which keeps a failure apart from a real count of 0.
int count(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM ") + table) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

/// Two copies writing to one store: a write transaction waits for the other instead of failing with
/// "database is locked", and a reader never waits.
class TestSqlTransaction : public QObject
{
    Q_OBJECT

private slots:
    void writerWaitsForTheOtherWriter();
    void readerDoesNotWait();
    void commandsRunBesideAWriterLoop();
};

void TestSqlTransaction::writerWaitsForTheOtherWriter()
{
    test::TempDatabase store;
    QSqlDatabase db = store.database();
    OtherWriter other(store.dataDir(), 300, false);

    // Read, then write, as the posting and the editors do.
    db::SqlTransaction transaction(db);
    // Beginning while the other writer holds the lock must succeed rather than fail with "database
    // is locked".
    QVERIFY2(transaction.begun(), qPrintable(transaction.begun().errorText()));
    const int before = count(db, QStringLiteral("Banken"));
    QSqlQuery insert(db);
    QVERIFY2(insert.exec(QStringLiteral("INSERT INTO Banken (BankName, BankBLZ) VALUES ('A', '2')")),
             qPrintable(insert.lastError().text()));
    const app::Result<> committed = transaction.commit();
    QVERIFY2(committed, qPrintable(committed.errorText()));
    other.stop();
    QCOMPARE(other.failure(), QString());
    // before is 1 only if the read already sees the other writer's committed row. That means this
    // transaction came after the other one instead of running across it.
    QCOMPARE(before, 1);
    // The final count of 2 is one row from each writer.
    QCOMPARE(count(db, QStringLiteral("Banken")), 2);
}

void TestSqlTransaction::readerDoesNotWait()
{
    test::TempDatabase store;
    OtherWriter other(store.dataDir(), 1000, false);
    QElapsedTimer timer;
    timer.start();
    // The other writer holds an uncommitted insert for 1000 ms. The read sees the state before
    // that insert, 0 rows, and must return within 500 ms instead of waiting for the lock.
    QCOMPARE(count(store.database(), QStringLiteral("Banken")), 0);
    QVERIFY(timer.elapsed() < 500);
}

void TestSqlTransaction::commandsRunBesideAWriterLoop()
{
    QTemporaryDir root;
    const QString dataDir = root.filePath(QStringLiteral("Data0001"));
    QVERIFY(db::createDatabase(QStringLiteral("setup"), dataDir).ok());
    db::closeDatabase(QStringLiteral("setup"));

    // The loop holds the lock for 20 ms per commit while ten tool runs (five rounds of two
    // commands) each have to get through with exit code 0.
    OtherWriter other(dataDir, 20, true);
    for (int i = 0; i < 5; ++i) {
        for (const QStringList &command :
             {QStringList{"scan", "check"},
              QStringList{"exec", "UPDATE Banken SET BankBLZ = '3' WHERE BankName = 'B'"}}) {
            const test::CliRun run = test::runCli(QStringList{"--root", root.path()} + command);
            QVERIFY2(run.exitCode == 0, qPrintable(command.join(u' ') + u'\n' + run.err));
        }
    }
    other.stop();
    QCOMPARE(other.failure(), QString());
    // More than five commits show that the writer kept committing while the commands ran, and
    // failure() confirms it never hit an error.
    QVERIFY(other.committed() > 5);
}

QTEST_GUILESS_MAIN(TestSqlTransaction)
#include "TestSqlTransaction.moc"
