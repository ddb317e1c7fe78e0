/*
 * Runs VaultTransfer against a local FtpTestServer while something goes wrong, and checks the
 * messages shown, the protocol log, the local files and what the server keeps. Each test builds a
 * server with the option under test, a VaultFixture for local paths, prompt and view, and an
 * account taken from the server. It then runs an upload, or a listing followed by a download.
 * Faults are injected through the view's onValue progress callback, which stops the server or sets
 * the view's cancel flag once the reported value passes a threshold. Every fault test also puts an
 * earlier enciphered copy on the server, so it can check that a failed transfer left that copy as
 * it was.
 */
#include "VaultFixture.h"
#include "ftp/VaultCipher.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using namespace tekvora;
using test::FtpTestServer;
using test::VaultFixture;

/// Transfers that meet trouble: a server that goes down or never answers, an abort in the middle, a router
/// that blocks active data connections, and FTPS.
class TestVaultFaults : public QObject
{
    Q_OBJECT

private slots:
    void serverStopsDuringTransfer_data();
    void serverStopsDuringTransfer();
    void abortDuringTransfer_data();
    void abortDuringTransfer();
    void uploadReplacesTheEarlierCopy_data();
    void uploadReplacesTheEarlierCopy();
    void passiveWhenActiveIsBlocked();
    void ftps();
    void ftpsNeedsATrustedCertificate();
    void serverNeverAnswers();
};

namespace {

// The local archive and the remote file share this name, so the earlier copy on the server is
// exactly the file a failed upload would overwrite.
const QString kArchive = QStringLiteral("FB20260105Bv000.CC9");
// The server throttles to this rate so that the archive is still in transit when the progress
// callback intervenes. The 3000 ms bound in abortDuringTransfer depends on the whole file taking
// longer than that.
constexpr int kSlowRate = 256 * 1024;
constexpr int kArchiveSize = 1024 * 1024;

// The archive as the vault keeps it.
QByteArray vaultForm(const QByteArray &archive, const QString &key)
{
    // QTemporaryDir deletes its directory when it goes out of scope, so both work files vanish
    // once the bytes are read back.
    QTemporaryDir work;
    test::writeFile(work.path() + "/a", archive);
    // On failure this returns an empty array, which is why callers QVERIFY that the result is
    // non-empty.
    if (!ftp::encipherArchive(work.path() + "/a", work.path() + "/v", key))
        return {};
    return test::readAll(work.path() + "/v");
}

// Puts the vault form of an archive onto the server as an earlier upload; returns what the server holds.
QByteArray putVaultFile(const FtpTestServer &server, const QString &dir, const QString &key)
{
    // The seed text "vorher" gives the earlier copy its own content. A download that fetched it,
    // or an upload that left it alone, can then be told apart from the new archive.
    const QByteArray stored = vaultForm(test::archiveBytes("vorher", kArchiveSize), key);
    server.putFile(dir + u'/' + kArchive, stored);
    return stored;
}

// The files of a remote directory, hidden ones included.
QStringList remoteFiles(const FtpTestServer &server, const QString &dir)
{
    // Hidden files are listed so that a leftover dot-prefixed ".part" file from an interrupted
    // upload would show up in the comparison.
    return QDir(server.home() + dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs an upload, or a listing and the download of the one archive listed.
bool runTransfer(ftp::VaultTransfer &transfer, test::PresetPrompt &prompt, bool upload, const QString &archivePath)
{
    // For downloads, row 0 is selected after the listing, so this assumes the listing offers
    // exactly the one earlier archive put there by putVaultFile.
    if (upload)
        return test::told(transfer.upload(archivePath), prompt);
    if (!test::told(transfer.listDownloads(u'B'), prompt))
        return false;
    transfer.toggleChoice(0);
    return test::told(transfer.download(false), prompt);
}

} // namespace

// Both upload rows expect the same data-transfer message: one stops at 200 KiB, the other at
// 1,048,576 − 65,536 = 983,040 bytes, close to the end. The download row expects a deciphering
// error that reports the lost connection instead.
void TestVaultFaults::serverStopsDuringTransfer_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QString>("message");

    const QString uploadFailed = "! Beim DatenTransfer ist ein Fehler aufgetreten!";
    QTest::addRow("upload, early") << true << 200 * 1024 << uploadFailed;
    QTest::addRow("upload, near the end") << true << kArchiveSize - 64 * 1024 << uploadFailed;
    QTest::addRow("download") << false << 200 * 1024
                              << "! Fehler beim Decodieren:\nDie Verbindung zum FTP-Server ist abgebrochen.";
}

void TestVaultFaults::serverStopsDuringTransfer()
{
    QFETCH(bool, upload);
    QFETCH(int, stopAt);
    QFETCH(QString, message);

    FtpTestServer server({.rate = kSlowRate});
    QVERIFY(server.isRunning());
    VaultFixture local;
    const ftp::TFtpInfoRec account = server.account(2, QStringLiteral("halt"));
    const QString archive = upload ? local.archive(kArchive, kArchiveSize) : QString();
    // In the download rows this copy is what gets fetched; in the upload rows it is what must
    // survive the broken upload unchanged.
    const QByteArray earlier = putVaultFile(server, QStringLiteral("halt"), account.cryptKey);
    QVERIFY(!earlier.isEmpty());
    // The lambda captures the server by reference and stops it from inside the progress report,
    // mid-transfer, once the value passes stopAt.
    local.view.onValue = [&](qint64 value) {
        if (value > stopAt)
            server.stop();
    };
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
    QVERIFY(!runTransfer(transfer, local.prompt, upload, archive));
    QCOMPARE(local.prompt.shown, QStringList{message});
    QVERIFY(local.view.logged(kArchive + " (ERR)"));
    // A failed transfer marks the archive's row with the choice "ERR", matching the "(ERR)" log
    // line.
    QCOMPARE(transfer.rows().at(0).choice, QStringLiteral("ERR"));
    QVERIFY(local.noTemporaryFiles());
    // A failed upload must leave the local archive in place. A failed download must leave no file,
    // not even a hidden partial one, in the backup directory.
    if (upload)
        QVERIFY(QFile::exists(archive));
    else
        QVERIFY(QDir(local.backup.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The earlier upload is still there, whole.
    QCOMPARE(test::readAll(server.home() + "halt/" + kArchive), earlier);
}

void TestVaultFaults::abortDuringTransfer_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addRow("upload") << true;
    QTest::addRow("download") << false;
}

// The user cancels instead of the server failing: once 100 KiB have been reported, the view's
// cancel flag is set, and the transfer must stop long before the file would have finished.
void TestVaultFaults::abortDuringTransfer()
{
    QFETCH(bool, upload);

    FtpTestServer server({.rate = kSlowRate});
    QVERIFY(server.isRunning());
    VaultFixture local;
    const ftp::TFtpInfoRec account = server.account(2, QStringLiteral("abbruch"));
    const QString archive = upload ? local.archive(kArchive, kArchiveSize) : QString();
    const QByteArray earlier = putVaultFile(server, QStringLiteral("abbruch"), account.cryptKey);
    QVERIFY(!earlier.isEmpty());
    local.view.onValue = [&](qint64 value) {
        if (value > 100 * 1024)
            local.view.cancel = true;
    };
    // The timer starts before the VaultTransfer is constructed, so the 3000 ms bound covers
    // connecting as well as the aborted transfer.
    QElapsedTimer took;
    took.start();
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
    QVERIFY(!runTransfer(transfer, local.prompt, upload, archive));
    QVERIFY2(took.elapsed() < 3000, "the abort took effect only when the file was through");
    QCOMPARE(local.prompt.shown, QStringList{"! Der FTP-Transfer wurde abgebrochen"});
    QVERIFY(local.view.logged("Der FTP-Transfer wurde abgebrochen"));
    QVERIFY(local.view.logged("Die Funktion wurde abgebrochen"));
    QVERIFY(local.view.logged("Beendet: "));
    // After an abort the view must offer its close button.
    QVERIFY(local.view.closeButton);
    QVERIFY(local.noTemporaryFiles());
    // A partial archive is neither left on the server nor in the backup directory, and the earlier upload
    // stays as it was.
    QCOMPARE(remoteFiles(server, QStringLiteral("abbruch")), QStringList{kArchive});
    QCOMPARE(test::readAll(server.home() + "abbruch/" + kArchive), earlier);
    if (!upload)
        QVERIFY(QDir(local.backup.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The abort must also close the control and data connections on the server side.
    QVERIFY(server.allConnectionsClosed());
}

// Row two is a write-only server, where the upload cannot read its file back and only the size is
// checked. Row three is a server whose rename does not replace an existing target. Every row still
// expects the new vault form under kArchive and nothing else.
void TestVaultFaults::uploadReplacesTheEarlierCopy_data()
{
    QTest::addColumn<bool>("writeOnly");
    QTest::addColumn<bool>("renameKeepsTarget");
    QTest::addColumn<bool>("readBack");

    QTest::addRow("read back, renamed over the earlier copy") << false << false << true;
    QTest::addRow("a drop box: size checked only") << true << false << false;
    QTest::addRow("rename refuses an existing file") << false << true << true;
}

void TestVaultFaults::uploadReplacesTheEarlierCopy()
{
    QFETCH(bool, writeOnly);
    QFETCH(bool, renameKeepsTarget);
    QFETCH(bool, readBack);

    FtpTestServer server({.writeOnly = writeOnly, .renameKeepsTarget = renameKeepsTarget});
    QVERIFY(server.isRunning());
    VaultFixture local;
    const ftp::TFtpInfoRec account = server.account(2, QStringLiteral("ersatz"));
    QVERIFY(!putVaultFile(server, QStringLiteral("ersatz"), account.cryptKey).isEmpty());
    const QString archive = local.archive(kArchive, kArchiveSize, QStringLiteral("neuer"));
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
    QVERIFY(test::told(transfer.upload(archive), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{"i Datentransfer beendet"});
    // This comparison enciphers the local archive again independently, so it requires that
    // encipherArchive gives identical bytes for the same input and key.
    QCOMPARE(test::readAll(server.home() + "ersatz/" + kArchive), vaultForm(test::readAll(archive), account.cryptKey));
    QCOMPARE(remoteFiles(server, QStringLiteral("ersatz")), QStringList{kArchive});
    // The log line about checking only the size must appear exactly when readBack is false, which
    // is only in the write-only row.
    QCOMPARE(local.view.logged("Der Server lässt die Datei ." + kArchive
                               + ".part nicht zurücklesen; geprüft wurde ihre Größe."),
             !readBack);
    QVERIFY(server.allConnectionsClosed());
}

void TestVaultFaults::passiveWhenActiveIsBlocked()
{
    // With active data connections blocked, the upload must fall back to passive mode. The
    // protocol may mention passive mode only once, so the fallback is not repeated for later data
    // connections.
    FtpTestServer server({.noActive = true});
    QVERIFY(server.isRunning());
    VaultFixture local;
    const QString archive = local.archive(kArchive);
    ftp::VaultTransfer transfer(server.account(2, QStringLiteral("passiv")), local.paths(), local.prompt, local.view,
                                VaultFixture::quickOptions());
    QVERIFY(test::told(transfer.upload(archive), local.prompt));
    QCOMPARE(local.view.protocol.filter("passiven Modus").size(), 1);
    QVERIFY(local.view.logged("Aktive Datenverbindung nicht möglich, weiter im passiven Modus."));
    // vaultSize maps a plain size to its stored size, which is a 4-byte length header plus the
    // data padded to whole 16-byte blocks, as TestVaultFormats::archiveSizes shows.
    QCOMPARE(QFileInfo(server.home() + "passiv/" + kArchive).size(), ftp::vaultSize(QFileInfo(archive).size()));
    QVERIFY(server.allConnectionsClosed());
}

void TestVaultFaults::ftps()
{
    // A full upload and download round trip over FTPS. Removing the local archive in between means
    // the final comparison can only pass if the download rewrote it.
    FtpTestServer server({.tls = true});
    QVERIFY(server.isRunning());
    VaultFixture local;
    const QString archive = local.archive(kArchive);
    const QByteArray original = test::readAll(archive);
    ftp::TFtpInfoRec account = server.account(2, QStringLiteral("sicher"));
    // hostName(true) gives the server's address in its TLS form; the account's own hostName is the
    // plain form that the second half of this test expects to be refused.
    account.hostName = server.hostName(true);
    {
        ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
        QVERIFY(test::told(transfer.upload(archive), local.prompt));
        QFile::remove(archive);
        QVERIFY(test::told(transfer.listDownloads(u'B'), local.prompt));
        transfer.toggleChoice(0);
        QVERIFY(test::told(transfer.download(false), local.prompt));
    }
    QCOMPARE(test::readAll(archive), original);

    // The same server refuses the account written without "ftps://".
    VaultFixture plain;
    // The account keeps the host without TLS, so the TLS-only server must refuse the connection
    // and exactly one error prompt must appear.
    ftp::VaultTransfer refused(server.account(2, QStringLiteral("sicher")), plain.paths(), plain.prompt, plain.view,
                               VaultFixture::quickOptions());
    QVERIFY(!test::told(refused.listDownloads(u'B'), plain.prompt));
    QCOMPARE(plain.prompt.shown.size(), 1);
    QVERIFY(plain.prompt.shown.at(0).startsWith("! Keine FTP-Verbindung möglich!"));
    QVERIFY(server.allConnectionsClosed());
}

void TestVaultFaults::ftpsNeedsATrustedCertificate()
{
    FtpTestServer server({.tls = true});
    QVERIFY(server.isRunning());
    VaultFixture local;
    ftp::TFtpInfoRec account = server.account(2, QStringLiteral("sicher"));
    account.hostName = server.hostName(true);
    ftp::FtpSessionOptions systemTrust = VaultFixture::quickOptions();
    // With caFile cleared only the system's trusted certificates are used, so the test server's
    // certificate is not accepted and the TLS handshake fails. Nothing may reach the server, not
    // even the account directory.
    systemTrust.caFile.clear();
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, systemTrust);
    QVERIFY(!test::told(transfer.upload(local.archive(kArchive)), local.prompt));
    QVERIFY(local.view.logged("Grund: Die verschlüsselte Verbindung (TLS) kam nicht zustande."));
    QVERIFY(!QDir(server.home() + "sicher").exists());
}

void TestVaultFaults::serverNeverAnswers()
{
    QTcpServer silent; // accepted by the system, never greeted
    // The listen call succeeds at once, so the TCP connection is accepted, but no FTP greeting
    // ever comes. Only the response timeout can end the wait.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    VaultFixture local;
    ftp::TFtpInfoRec account;
    account.id = 2;
    account.hostName = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    account.userName = QStringLiteral("u");
    account.password = QStringLiteral("p");
    account.userDir = QStringLiteral("d");
    ftp::FtpSessionOptions options = VaultFixture::quickOptions();
    // Short timeouts keep the test quick, and the 10 s bound below checks that the wait ends
    // through one of them and not through some longer default.
    options.connectTimeoutMs = 1500;
    options.responseTimeoutS = 1;
    QElapsedTimer took;
    took.start();
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, options);
    QVERIFY(!test::told(transfer.listDownloads(u'B'), local.prompt));
    QVERIFY(took.elapsed() < 10000);
    QCOMPARE(local.prompt.shown.size(), 1);
    QVERIFY(local.prompt.shown.at(0).startsWith("! Keine FTP-Verbindung möglich!"));
    QVERIFY(local.view.logged("Grund: Der FTP-Server antwortet nicht (Zeitüberschreitung)."));
}

QTEST_GUILESS_MAIN(TestVaultFaults)
#include "TestVaultFaults.moc"
