/*
 * Checks that two running copies of the program share one store. The test process takes a
 * SessionMarker as user "erster", then starts the program named by SESSION_HOLDER as "zweiter" and
 * talks to it over its standard input and output. While both run, connectedUsers and
 * connectedSessions report both copies, and rows written by either side are seen by the other.
 * Once the second process ends, whether it closes normally or is killed, both counts fall back to
 * one.
 */
#include "db/Database.h"
#include "db/SessionMarker.h"
#include "db/SqlHelpers.h"
#include "support/TempDatabase.h"

#include <QProcess>
#include <QTest>

using namespace tekvora::db;

class TestSessions : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyReadsAndWritesAndCounts_data();
    void secondCopyReadsAndWritesAndCounts();
};

// Both rows run the same test, so the session count is checked after a normal end and also after a
// kill, where the child has no chance to tidy up.
void TestSessions::secondCopyReadsAndWritesAndCounts_data()
{
    QTest::addColumn<bool>("killed");
    QTest::addRow("ends") << false;
    QTest::addRow("is killed") << true;
}

void TestSessions::secondCopyReadsAndWritesAndCounts()
{
    QFETCH(bool, killed);
    tekvora::test::TempDatabase store;
    qputenv("USER", "erster");
    SessionMarker session(store.dataDir());
    QVERIFY(session.isHeld());
    QCOMPARE(connectedUsers(store.dataDir()), 1);
    QVERIFY(execute("insert into Banken (BankName) values ('Erste Kopie')", store.database()).ok());

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("USER", "zweiter");
    second.setProcessEnvironment(environment);
    second.start(SESSION_HOLDER, {store.dataDir()});
    QVERIFY(second.waitForReadyRead(10000));
    // Waiting for this exact first line gives the child time to start before the counts are read.
    // Without it, the check on the next line could run before the second session exists.
    QCOMPARE(second.readLine().trimmed(), QByteArray("bereit 2"));
    QCOMPARE(connectedUsers(store.dataDir()), 2);
    // The about box lists both copies by user and session.
    QList<std::pair<QString, qint64>> sessions;
    for (const ConnectedSession &connected : connectedSessions(store.dataDir()))
        sessions.append({connected.userName, connected.session});
    QVERIFY(sessions.contains(std::pair(QStringLiteral("zweiter"), second.processId())));
    QVERIFY(sessions.contains(std::pair(QStringLiteral("erster"), QCoreApplication::applicationPid())));
    // Each copy sees what the other wrote, while both run.
    QCOMPARE(lookupInt("select count(*) as n from Banken where BankName='Zweite Kopie'", "n", -1, store.database())
                 .valueOr(-1),
             1);
    // The Banken count above finding one 'Zweite Kopie' row shows the child's write is visible
    // here. This insert brings the store to three Banken rows: 'Erste Kopie', 'Zweite Kopie' and
    // 'Noch eine'.
    QVERIFY(execute("insert into Banken (BankName) values ('Noch eine')", store.database()).ok());
    // A "?" line makes the child answer with what it sees. Its "3" means the two rows written by
    // this process are visible to the child.
    second.write("?\n");
    QVERIFY(second.waitForReadyRead(10000));
    QCOMPARE(second.readLine().trimmed(), QByteArray("3"));

    // kill ends the child without any shutdown of its own. Closing the write channel instead gives
    // the child end of input on its stdin, so it can stop by itself.
    if (killed) {
        second.kill();
    } else {
        second.closeWriteChannel();
    }
    QVERIFY(second.waitForFinished(10000));
    // Only this process's session may remain after either kind of ending, so a killed copy must
    // not leave a stale entry in the user or session lists.
    QCOMPARE(connectedUsers(store.dataDir()), 1);
    QCOMPARE(connectedSessions(store.dataDir()).size(), 1);
}

QTEST_GUILESS_MAIN(TestSessions)
#include "TestSessions.moc"
