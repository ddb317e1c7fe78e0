/*
 * Runs the scan commands of the command-line program as a separate process against an
 * EmulatedScanner. Each test checks exit codes, stdout and stderr, the import file and the
 * emulator's state afterwards. init() gives every test a fresh temporary root holding a database
 * with one scanner, and cli() prefixes --root so each run uses it. The import file is
 * Scan0001/Scanimp.txt under that root. The last test runs the command as user nobody to check the
 * message for a device that may not be opened.
 */
#include "EmulatedScanner.h"
#include "support/CliRun.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using tekvora::test::EmulatedScanner;

/// tekvora-cli scan read|clock|clear|discard against an emulated scanner.
class TestScanCli : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before every test function, so no test sees files or rows left by
    // another.
    void init();
    void readRefuseAndDiscard();
    void clockAndClear();
    void badPortTouchesNothing_data();
    void badPortTouchesNothing();
    void refusedDeviceNamesTheGroup();

private:
    using Run = tekvora::test::CliRun;
    Run cli(const QStringList &args) const;
    QString scanFile() const { return m_root->filePath("Scan0001/Scanimp.txt"); }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestScanCli::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(tekvora::db::createDatabase("scan-cli-setup", m_root->filePath("Data0001")).ok());
    // This scanner id is the one the emulator reports, and the read test expects it both as
    // "Geräte-ID" and in the file's SC_ID line.
    QVERIFY(QSqlQuery(tekvora::db::database("scan-cli-setup"))
                .exec("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Bindung) VALUES (1, 1, 12345678, 0)"));
    // The setup connection is closed before any command runs.
    tekvora::db::closeDatabase("scan-cli-setup");
}

TestScanCli::Run TestScanCli::cli(const QStringList &args) const
{
    return tekvora::test::runCli(QStringList{"--root", m_root->path()} + args);
}

void TestScanCli::readRefuseAndDiscard()
{
    EmulatedScanner scanner;
    QVERIFY(scanner.opened);
    scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 31, 0}), "MA17");

    // --no-clear leaves the barcodes in the scanner, as the count of 2 below shows.
    Run run = cli({"scan", "read", "--port", scanner.devicePath(), "--no-clear"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Barcodes: 2\nGeräte-ID: 12345678\n"), qPrintable(run.out));
    QVERIFY(run.out.contains("Zeitsynchronisation durchgeführt"));
    QFile file(scanFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file starts with SC_ID and the scanner id, followed by one CRLF line per barcode giving
    // date, time to the minute and code, so 07:30:12 becomes 07:30.
    QCOMPARE(file.readAll(), QByteArray("SC_ID:12345678\r\n10.12.2026 07:30 ON1234\r\n10.12.2026 07:31 MA17\r\n"));
    file.close();
    QCOMPARE(scanner.emulator.barcodes().size(), 2);

    // A second read without --no-clear fails while Scanimp.txt is still unprocessed, and the
    // scanner's memory stays untouched.
    run = cli({"scan", "read", "--port", scanner.devicePath()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("ist noch nicht verarbeitet"), qPrintable(run.err));
    QCOMPARE(scanner.emulator.barcodes().size(), 2);

    // --no answers the confirmation with no, so nothing is deleted and the exit code is 1.
    run = cli({"--no", "scan", "discard"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(QFile::exists(scanFile()));
    // --yes confirms, and the output echoes the question together with the answer.
    run = cli({"--yes", "scan", "discard"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("Wollen Sie die Importdatei wirklich löschen? -> Ja"));
    QVERIFY(!QFile::exists(scanFile()));
    // Out of the import slot, yet kept.
    const QStringList discarded = QDir(m_root->filePath("Scan0001")).entryList({"Sc12345678_*_verworfen.SOF"});
    QCOMPARE(discarded.size(), 1);
}

void TestScanCli::clockAndClear()
{
    EmulatedScanner scanner;
    QVERIFY(scanner.opened);
    // The emulator clock starts far from now, so the check below can pass only if the command set
    // the clock.
    scanner.emulator.setClock(QDateTime({2030, 1, 1}, {0, 0, 0}));
    scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");

    Run run = cli({"scan", "clock", "--port", scanner.devicePath()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Uhrzeit wurde auf "), qPrintable(run.out));
    // Five seconds of slack cover starting the process.
    QVERIFY(qAbs(scanner.emulator.clock().secsTo(QDateTime::currentDateTime())) <= 5);

    run = cli({"scan", "clear", "--port", scanner.devicePath()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("Scannerspeicher wurde gelöscht"));
    QVERIFY(scanner.emulator.barcodes().isEmpty());

    // A second clear on empty memory fails with exit 1 and puts only this message on stderr.
    run = cli({"scan", "clear", "--port", scanner.devicePath()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("Keine Barcodes gespeichert!\n"));
}

void TestScanCli::badPortTouchesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    // Ports must lie in 1..16, and 0 and 17 fall just outside it on each side.
    QTest::addRow("read at 0") << QStringList{"scan", "read", "--port", "0"};
    QTest::addRow("clock at 17") << QStringList{"scan", "clock", "--port", "17"};
    QTest::addRow("clear at 17") << QStringList{"scan", "clear", "--port", "17"};
}

void TestScanCli::badPortTouchesNothing()
{
    QFETCH(QStringList, args);
    const Run run = cli(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("Gültige Port-Werte sind \"1\" .. \"16\"\n"));
    // The port is rejected before anything is read, so no import file appears.
    QVERIFY(!QFile::exists(scanFile()));
}

void TestScanCli::refusedDeviceNamesTheGroup()
{
    // Switching user needs root, and setpriv performs the switch.
    if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("Runs the command as the user nobody: needs root and setpriv");
    EmulatedScanner scanner;
    QVERIFY(scanner.opened);
    // The pseudo-terminal belongs to root and the group "tty": nobody may not open it, as a user outside
    // "dialout" may not open a real scanner.
    const QString device = scanner.devicePath();
    // The group is read from the device itself, so the expected message does not depend on the
    // system's group names.
    const QString group = QFileInfo(device).group();
    QVERIFY(!group.isEmpty());
    const QString root = m_root->path();
    for (const QString &path : {root, root + "/Data0001", root + "/Data0001/Tekvora.sqlite"}) {
        // The flag value 0x7777 gives read, write and execute to owner, user, group and others,
        // and 0x6666 gives read and write. Nobody can therefore use the root and the database, and
        // only the device is refused.
        QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::Permissions(0x7777) : QFile::Permissions(0x6666));
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME point into the temporary root, giving the run as nobody a writable
    // place for its settings.
    env.insert("USER", "nobody");
    env.insert("HOME", root);
    env.insert("XDG_CONFIG_HOME", root + "/cfg");
    process.setProcessEnvironment(env);
    // uid and gid 65534 with supplementary groups cleared, so no inherited group can grant access
    // to the device.
    process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", tekvora::test::cliProgram(), "--root",
                              root, "scan", "clock", "--port", device});
    QVERIFY(process.waitForFinished(20000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains("Der Scanner an " + device + " ist angeschlossen, aber Sie dürfen ihn nicht öffnen."),
             qPrintable(err));
    QVERIFY2(err.contains("Das Gerät gehört der Gruppe \"" + group + "\""), qPrintable(err));
    QVERIFY2(err.contains("(sudo usermod -aG " + group + " nobody)"), qPrintable(err));
    // The message must tell a connected but forbidden device apart from no device at all.
    QVERIFY(!err.contains("kein Scanner angeschlossen"));
}

QTEST_GUILESS_MAIN(TestScanCli)
#include "TestScanCli.moc"
