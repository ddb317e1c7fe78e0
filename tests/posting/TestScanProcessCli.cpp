/*
 * Drives the scan import as a separate command-line process, against a temporary root that init
 * fills with a database in Data0001 (scanner 4711 registered as row 1) and an empty Scan0001
 * directory. Tests either call the program through process, or start two copies with QProcess so
 * that they overlap. They then read the database back through count and inspect the files left in
 * Scan0001. cleanup deletes the whole root, so each test starts from the same state.
 */
#include "ScanTestSupport.h"
#include "support/CliRun.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tekvora;

/// "tekvora-cli scan process" as scripts and a second copy of the program meet it.
class TestScanProcessCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoCopiesImportOnce();
    void refusesWhatIsNoScanFile_data();
    void refusesWhatIsNoScanFile();

private:
    // Puts the root and the confirmation flag before the "scan process" command and appends the
    // caller's extra arguments, then returns runCli's exit code and error output.
    test::CliRun process(const QStringList &args = {}) const
    {
        return test::runCli(QStringList{"--root", m_root->path(), "--yes", "scan", "process"} + args);
    }
    QString scanDir() const { return m_root->filePath("Scan0001"); }
    int count(const QString &sql) const;

    // Replaced in init and reset in cleanup; destroying the QTemporaryDir removes the database,
    // the import file and every archive written by the test.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestScanProcessCli::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    const QString dataDir = m_root->filePath("Data0001");
    // Builds the schema under the connection name "setup" and closes it again, so the test holds
    // no open connection while the program runs.
    QVERIFY(db::createDatabase(QStringLiteral("setup"), dataDir).ok());
    QVERIFY(QSqlQuery(db::database(QStringLiteral("setup")))
                .exec("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Bindung) VALUES (1, 1, 4711, 0)"));
    db::closeDatabase(QStringLiteral("setup"));
    QVERIFY(QDir().mkpath(scanDir()));
}

void TestScanProcessCli::cleanup()
{
    m_root.reset();
}

// Opens its own connection named "count" on the database file and returns the first column of the
// first row, or -1 if opening, executing or stepping fails. The inner block destroys the
// QSqlDatabase and QSqlQuery before removeDatabase, which Qt needs to drop the connection cleanly.
int TestScanProcessCli::count(const QString &sql) const
{
    int result = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "count");
        db.setDatabaseName(db::databaseFilePath(m_root->filePath("Data0001")));
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            result = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("count");
    return result;
}

void TestScanProcessCli::twoCopiesImportOnce()
{
    // The days build on each other: after day d the table holds records*(d+1) rows and Scan0001
    // holds d+1 archives.
    for (int day = 0; day < 3; ++day) {
        // A day of rounds: long enough that the two runs overlap.
        const QStringList lines = test::roundsOfADay(day, 600);
        test::TableScannerRegister scanners;
        scanners.rows.insert(4711, {});
        // The expected row count comes from the same interpreter used in-process, with only
        // scanner 4711 in the register.
        const qsizetype records = posting::interpretScanLines(lines, {}, scanners).records.size();
        const QByteArray bytes = (lines.join("\r\n") + "\r\n").toLatin1();
        QFile file(scanDir() + "/Scanimp.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        QProcess first, second;
        // Both copies are started before either is awaited, so they compete for the same import
        // file.
        for (QProcess *copy : {&first, &second})
            copy->start(test::cliProgram(), {"--root", m_root->path(), "--yes", "scan", "process"});
        for (QProcess *copy : {&first, &second})
            QVERIFY(copy->waitForFinished(20000));
        // One imports; the other waited, found the file gone and says so.
        QCOMPARE(first.exitCode() + second.exitCode(), 1);
        QCOMPARE(count("SELECT count(*) FROM Scanimp"), int(records) * (day + 1));
        QVERIFY(!QFile::exists(file.fileName()));
        // Of all archives, only the one from this day's run may equal this day's bytes.
        const QStringList archives = QDir(scanDir()).entryList({"*.SOF"}, QDir::Files);
        QCOMPARE(archives.size(), day + 1);
        qsizetype kept = 0;
        for (const QString &name : archives) {
            QFile archive(scanDir() + "/" + name);
            QVERIFY(archive.open(QIODevice::ReadOnly));
            kept += archive.readAll() == bytes;
        }
        QCOMPARE(kept, 1);
    }
}

// The missing-file message holds %1, which the test fills with the path; the other two messages
// name the refused file directly.
void TestScanProcessCli::refusesWhatIsNoScanFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addRow("device") << "device"
                            << "/dev/zero ist keine gewöhnliche Datei";
    QTest::addRow("pipe") << "pipe"
                          << "Scanimp.txt ist keine gewöhnliche Datei";
    QTest::addRow("missing file") << "missing"
                                  << "Keine Scannerdaten gefunden!\n%1";
}

void TestScanProcessCli::refusesWhatIsNoScanFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QString path = scanDir() + "/Scanimp.txt";
    // The device case uses an existing character device; the pipe case creates a FIFO in the
    // import slot; the missing case points into a directory that does not exist.
    if (kind == "device")
        path = "/dev/zero";
    else if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        path = m_root->filePath("elsewhere/Scan.txt");
    const test::CliRun run = process({"--file", path});
    QCOMPARE(run.exitCode, 1);
    // On failure, the program's error output is printed.
    QVERIFY2(run.err.contains(message.arg(path)), qPrintable(run.err));
    // Refusing must not create the directory of the missing path as a side effect.
    QVERIFY(!QFileInfo::exists(m_root->filePath("elsewhere")));
    QCOMPARE(count("SELECT count(*) FROM Scanimp"), 0);
}

QTEST_GUILESS_MAIN(TestScanProcessCli)
#include "TestScanProcessCli.moc"
