/*
 * Runs the command-line program as a separate process through runCli, always against the data root
 * m_root. initTestCase prepares that root once: a database holding FtpDef, the service account 1
 * and account 2, which points at directory "cli" on a local FtpTestServer. The tests check exit
 * code, stdout and stderr. The wrongCalls rows use 2 for malformed calls and 1 for failures while
 * running. The tests also make sure that secret values never appear in any output.
 */
#include "VaultFixture.h"
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "ftp/FtpAccounts.h"
#include "support/CliRun.h"

#include <QTest>

using namespace tekvora;
using test::FtpTestServer;

/// tekvora-cli ftp-account and vault against a data root of its own and a real FTP server.
class TestVaultCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void accounts();
    void roundTrip();
    void encipherByHand();
    void wrongCalls_data();
    void wrongCalls();

private:
    // The temporary data root shared by all tests.
    QTemporaryDir m_root;
    std::unique_ptr<FtpTestServer> m_server;
};

namespace {

// Database connection name used only inside initTestCase, which closes it again before any command
// runs.
const QString kConnection = QStringLiteral("TestVaultCli");

using Run = test::CliRun;

// Puts "--root" and the root before each call's own arguments.
Run cli(const QString &root, const QStringList &args)
{
    return test::runCli(QStringList{QStringLiteral("--root"), root} + args);
}

} // namespace

void TestVaultCli::initTestCase()
{
    m_server = std::make_unique<FtpTestServer>();
    QVERIFY(m_server->isRunning());
    // ClientDirs is given the root with a trailing slash. The data and backup directories are
    // created before the database.
    const app::ClientDirs dirs(m_root.path() + u'/');
    QVERIFY(QDir().mkpath(dirs.dataDir()));
    QVERIFY(QDir().mkpath(dirs.defaultBackupDir()));
    QVERIFY(db::createDatabase(kConnection, dirs.dataDir()).ok());
    QVERIFY(ftp::ensureFtpDef(db::database(kConnection), QStringLiteral("Glanz")).ok());
    QCOMPARE(ftp::saveAccount(db::database(kConnection), m_server->account(2, QStringLiteral("cli"))).value(), 2);
    db::closeDatabase(kConnection);
}

void TestVaultCli::cleanupTestCase()
{
    // Every command run must have closed its FTP connections.
    QVERIFY(m_server->allConnectionsClosed());
}

void TestVaultCli::accounts()
{
    const Run list = cli(m_root.path(), {"ftp-account", "list"});
    QCOMPARE(list.exitCode, 0);
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    // One line per account: number, tab, description, tab. Account 2's line has nothing after the
    // last tab.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith("1\tNorka-Service\t"));
    QCOMPARE(lines.at(1), QStringLiteral("2\tTesttresor\t"));

    // The built-in service values serve as the secrets that must not appear in the output.
    const ftp::TFtpInfoRec service = ftp::serviceAccount({});
    const Run show1 = cli(m_root.path(), {"ftp-account", "show", "1"});
    QCOMPARE(show1.exitCode, 0);
    // The service account's host and password are shown masked.
    QVERIFY(show1.out.contains("FTP-Hostname: ********\n"));
    QVERIFY(show1.out.contains("Ftp-Passwort: ********\n"));
    QVERIFY(show1.out.contains("Mail-Betreff: Datenbereitstellung Glanz\n"));
    for (const QString &secret : {service.hostName, service.userName, service.password, service.cryptKey})
        QVERIFY2(!show1.out.contains(secret), qPrintable(secret));

    const Run show2 = cli(m_root.path(), {"ftp-account", "show", "2"});
    QCOMPARE(show2.exitCode, 0);
    QVERIFY(show2.out.contains("FTP-Hostname: " + m_server->hostName() + "\n"));
    // For account 2, host and user are shown in plain text and the key is masked.
    QVERIFY(show2.out.contains("Ftp-Benutzername: tresor\n"));
    QVERIFY(show2.out.contains("Chiffrierschlüssel: ********\n"));
    QVERIFY(!show2.out.contains(FtpTestServer::kPassword));

    const Run missing = cli(m_root.path(), {"ftp-account", "show", "9"});
    // An unknown account gives exit code 1 and the message on stderr.
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(missing.err.contains("Das FTP-Konto 9 ist nicht eingerichtet."));
}

void TestVaultCli::roundTrip()
{
    QTemporaryDir elsewhere;
    const QString archive = elsewhere.path() + "/FB20260105Gv003.CC9";
    const QByteArray content = test::archiveBytes("Komplett", 20000);
    test::writeFile(archive, content);

    const Run upload = cli(m_root.path(), {"vault", "upload", archive, "--account", "2"});
    QCOMPARE(upload.exitCode, 0);
    // The per-file result goes to stderr and the closing message to stdout.
    QVERIFY(upload.err.contains("FB20260105Gv003.CC9 (OK)"));
    QVERIFY(upload.out.contains("Datentransfer beendet"));
    QVERIFY(QFile::exists(m_server->home() + "cli/FB20260105Gv003.CC9"));

    const Run list = cli(m_root.path(), {"vault", "list", "--account", "2", "--kind", "G"});
    QCOMPARE(list.exitCode, 0);
    // One tab-separated line per file: name, size with a dot as the thousands separator, and
    // description.
    QCOMPARE(list.out, QStringLiteral("FB20260105Gv003.CC9\t20.340\tGesamtsicherung vom 05.01.2026 Version 003\n"));
    const Run none = cli(m_root.path(), {"vault", "list", "--account", "2", "--kind", "B"});
    QCOMPARE(none.exitCode, 0);
    // An empty listing is still a success and prints the "no files" text.
    QCOMPARE(none.out, QStringLiteral("Es stehen keine Dateien zum Download bereit!\n"));

    // --delete also removes the file on the server after the download.
    const Run download = cli(m_root.path(), {"vault", "download", "FB20260105Gv003.CC9", "--account", "2", "--delete"});
    QCOMPARE(download.exitCode, 0);
    const QString local = app::ClientDirs(m_root.path() + u'/').defaultBackupDir() + "FB20260105Gv003.CC9";
    // The stdout line with the file name is the local path in the default backup directory.
    QCOMPARE(download.out.split(u'\n').filter("CC9").value(0), local);
    QCOMPARE(test::readAll(local), content);
    QVERIFY(!QFile::exists(m_server->home() + "cli/FB20260105Gv003.CC9"));

    // The FTP password never shows up in any run's output.
    for (const Run &run : {upload, list, download})
        QVERIFY(!(run.out + run.err).contains(FtpTestServer::kPassword));
}

void TestVaultCli::encipherByHand()
{
    QTemporaryDir dir;
    const QByteArray content = test::archiveBytes("Hand", 1000);
    test::writeFile(dir.path() + "/plain", content);
    QCOMPARE(cli(m_root.path(), {"vault", "encipher", dir.path() + "/plain", dir.path() + "/vault", "--key", "abc"})
                 .exitCode,
             0);
    QCOMPARE(QFileInfo(dir.path() + "/vault").size(), 4 + 1328);

    const Run wrong =
        cli(m_root.path(), {"vault", "decipher", dir.path() + "/vault", dir.path() + "/back", "--key", "abd"});
    // A wrong key gives exit code 1 and leaves no output file.
    QCOMPARE(wrong.exitCode, 1);
    QVERIFY(wrong.err.contains("Fehler beim Decodieren:\nDas Ergebnis ist keine Sicherungsdatei"));
    QVERIFY(!QFile::exists(dir.path() + "/back"));

    QCOMPARE(
        cli(m_root.path(), {"vault", "decipher", dir.path() + "/vault", dir.path() + "/back", "--key", "abc"}).exitCode,
        0);
    QCOMPARE(test::readAll(dir.path() + "/back"), content);
    // Exactly plain, vault and back remain; hidden files are counted too, so no temporary file is
    // left over.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestVaultCli::wrongCalls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");

    // Malformed calls give exit code 2. Failures that occur while running (empty key, unknown
    // account, missing file) give 1.
    QTest::addRow("vault without action") << QStringList{"vault"} << 2 << "vault erwartet upload";
    QTest::addRow("upload without account") << QStringList{"vault", "upload", "x"} << 2 << "Falscher Aufruf";
    QTest::addRow("bad kind") << QStringList{"vault", "list", "--account", "2", "--kind", "X"} << 2
                              << "--kind erwartet B, H oder G.";
    QTest::addRow("decipher without key") << QStringList{"vault", "decipher", "a", "b"} << 2 << "--key";
    QTest::addRow("empty key") << QStringList{"vault", "encipher", "a", "b", "--key", ""} << 1
                               << "Der Chiffrierschlüssel ist leer.";
    QTest::addRow("unknown account") << QStringList{"vault", "list", "--account", "5"} << 1
                                     << "Das FTP-Konto 5 ist nicht eingerichtet.";
    QTest::addRow("missing file") << QStringList{"vault", "upload", "/nirgends/FB20260105Bv000.CC9", "--account", "2"}
                                  << 1 << "Datei /nirgends/FB20260105Bv000.CC9 kann nicht geöffnet werden!";
    QTest::addRow("ftp-account without action") << QStringList{"ftp-account"} << 2 << "ftp-account erwartet";
}

void TestVaultCli::wrongCalls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);

    const Run run = cli(m_root.path(), args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestVaultCli)
#include "TestVaultCli.moc"
