#include "ScanTestSupport.h"
#include "support/CliRun.h"

#include "db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;

namespace {

const QString kSetup = QStringLiteral("crash-setup");

/// What the store holds after a run, as text: every row of the tables a run writes.
QStringList storeContent(const QString &dataDir)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash-read"));
        db.setDatabaseName(db::databaseFilePath(dataDir));
        if (!db.open())
            return {QStringLiteral("(no store)")};
        QSqlQuery query(db);
        for (const char *sql :
             {"PRAGMA integrity_check", "SELECT * FROM Scanimp ORDER BY SC_ID", "SELECT * FROM MdeObj ORDER BY SC_ID",
              "SELECT * FROM MdePJ ORDER BY SC_ID", "SELECT SV_ID, SV_LetzterScan FROM Scandev ORDER BY SV_ID",
              "SELECT count(*), min(SF_Groesse), min(SF_SHA256) FROM Scanfile"}) {
            rows << QString::fromLatin1(sql);
            if (!query.exec(QString::fromLatin1(sql)))
                rows << query.lastError().text();
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < query.record().count(); ++i)
                    fields << query.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash-read"));
    return rows;
}

/// A client below a temporary root with a copy of a store and an empty scanner directory.
struct Client
{
    explicit Client(const QString &store)
    {
        QDir().mkpath(dataDir());
        QDir().mkpath(scanDir());
        if (!QFile::copy(store, db::databaseFilePath(dataDir())))
            qFatal("store not copied");
    }

    QString dataDir() const { return root.filePath(QStringLiteral("Data0001")); }
    QString scanDir() const { return root.filePath(QStringLiteral("Scan0001")); }
    QString scanFile() const { return scanDir() + QStringLiteral("/Scanimp.txt"); }
    QStringList cliArgs(const QString &subcommand) const
    {
        return {QStringLiteral("--root"), root.path(), QStringLiteral("--yes"), QStringLiteral("scan"), subcommand};
    }

    QTemporaryDir root;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Starts tekvora-cli and kills it with SIGKILL after `delayMs`, unless it ended before.
void killAfter(const QStringList &args, int delayMs)
{
    QProcess cli;
    cli.start(test::cliProgram(), args);
    if (!cli.waitForStarted())
        qFatal("tekvora-cli does not start");
    if (!cli.waitForFinished(delayMs)) {
        cli.kill();
        cli.waitForFinished();
    }
}

/// Trials per test: a handful in CI; TEKVORA_CRASH_TRIALS asks for more by hand.
int trials()
{
    const int wanted = qEnvironmentVariableIntValue("TEKVORA_CRASH_TRIALS");
    return wanted > 0 ? wanted : 3;
}

} // namespace

/// Kills "scan process" and "scan post" at random moments, as a power cut would, and runs them
/// again: the store and the scanner directory end as after an undisturbed run, never with half a
/// run, a record twice or a lost scan file.
class TestScanCrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedProcessing_data() { seeds(); }
    void killedProcessing();
    void killedPosting_data() { seeds(); }
    void killedPosting();

private:
    static void seeds();
    QTemporaryDir m_stores;
    QString m_freshStore;     ///< scanner 4711 registered, nothing scanned yet
    QString m_processedStore; ///< the scan file processed, every record checked OK
    QByteArray m_scanFile;
    QStringList m_processed;
    QStringList m_posted;
    qint64 m_processMs = 0;
    qint64 m_postMs = 0;
};

void TestScanCrash::seeds()
{
    QTest::addColumn<quint32>("seed");
    for (int seed = 1; seed <= trials(); ++seed)
        QTest::addRow("seed %d", seed) << quint32(seed);
}

void TestScanCrash::initTestCase()
{
    m_freshStore = m_stores.filePath(QStringLiteral("fresh"));
    m_processedStore = m_stores.filePath(QStringLiteral("processed"));
    const QString dataDir = m_stores.filePath(QStringLiteral("Data0001"));
    QVERIFY(db::createDatabase(kSetup, dataDir).ok());
    QVERIFY(QSqlQuery(db::database(kSetup))
                .exec(QStringLiteral(
                    "INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Bindung) VALUES (1, 1, 4711, 0)")));
    db::closeDatabase(kSetup);
    QVERIFY(QFile::copy(db::databaseFilePath(dataDir), m_freshStore));

    const QStringList lines = test::roundsOfADay(0, 600) + test::roundsOfADay(1, 600);
    m_scanFile = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();

    // The undisturbed runs give what every crashed one must end with, and how long a run takes.
    Client client(m_freshStore);
    QVERIFY(writeFile(client.scanFile(), m_scanFile));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(test::runCli(client.cliArgs(QStringLiteral("process"))).exitCode, 0);
    m_processMs = timer.elapsed();
    m_processed = storeContent(client.dataDir());
    QVERIFY(m_processed.size() > 1000);

    QVERIFY(db::openDatabase(kSetup, client.dataDir()).ok());
    QVERIFY(QSqlQuery(db::database(kSetup)).exec(QStringLiteral("UPDATE Scanimp SET SC_State = 1")));
    db::closeDatabase(kSetup);
    QVERIFY(QFile::copy(db::databaseFilePath(client.dataDir()), m_processedStore));
    timer.restart();
    QCOMPARE(test::runCli(client.cliArgs(QStringLiteral("post"))).exitCode, 0);
    m_postMs = timer.elapsed();
    m_posted = storeContent(client.dataDir());
    QVERIFY(m_posted != m_processed);
}

void TestScanCrash::killedProcessing()
{
    QFETCH(quint32, seed);
    Client client(m_freshStore);
    QVERIFY(writeFile(client.scanFile(), m_scanFile));
    const int killAt = QRandomGenerator(seed).bounded(int(m_processMs) + 1);
    killAfter(client.cliArgs(QStringLiteral("process")), killAt);
    test::runCli(client.cliArgs(QStringLiteral("process")));

    const QString at = QStringLiteral("killed after %1 ms").arg(killAt);
    QVERIFY2(storeContent(client.dataDir()) == m_processed, qPrintable(at));
    // The file left the import slot and is kept once, byte for byte.
    QVERIFY2(!QFile::exists(client.scanFile()), qPrintable(at));
    const QStringList archives = QDir(client.scanDir()).entryList({QStringLiteral("*.SOF")}, QDir::Files);
    QVERIFY2(archives.size() == 1, qPrintable(at + u' ' + archives.join(u',')));
    QVERIFY2(fileContent(client.scanDir() + u'/' + archives.first()) == m_scanFile, qPrintable(at));
}

void TestScanCrash::killedPosting()
{
    QFETCH(quint32, seed);
    Client client(m_processedStore);
    const int killAt = QRandomGenerator(seed).bounded(int(m_postMs) + 1);
    killAfter(client.cliArgs(QStringLiteral("post")), killAt);
    test::runCli(client.cliArgs(QStringLiteral("post")));
    QVERIFY2(storeContent(client.dataDir()) == m_posted, qPrintable(QStringLiteral("killed after %1 ms").arg(killAt)));
}

QTEST_GUILESS_MAIN(TestScanCrash)
#include "TestScanCrash.moc"
