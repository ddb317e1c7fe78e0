/*
 * Runs a complete backup of a temporary client, uploads the archive to a local FTP test server
 * through VaultTransfer, then deletes the archive and changes the data. It then downloads and
 * restores the archive and checks that the rows and print forms match the state before the backup.
 * A second test builds a damaged archive, enciphers it with the account's key and places it on the
 * server. The download must reject it with a single decoding error and leave the local archive of
 * that name and the private directory as they were. Both tests share one FtpTestServer, started in
 * initTestCase, and each uses its own remote directory.
 */
#include "FtpTestServer.h"
#include "RecordingTransferView.h"
#include "UpgradeFixture.h"
#include "VaultFixture.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupFixture.h"
#include "backup/BackupRun.h"
#include "ftp/ArchiveVerification.h"
#include "ftp/VaultCipher.h"
#include "ftp/VaultTransfer.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include <QTest>

using namespace tekvora;
namespace fx = tekvora::test::upgradefixture;

/// The off-site copy as the office relies on it: a "Tresor" backup goes to the vault, the local archive
/// is lost, and the archive fetched back restores the data exactly; an archive that deciphers but is
/// damaged is never offered and leaves a local archive of its name alone.
class TestVaultRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void backupUploadDownloadRestore();
    void damagedArchiveIsNotOffered();

private:
    static QString backUp(const test::BackupFixture &client);
    // Shared by both tests; created in initTestCase and released in cleanupTestCase.
    std::unique_ptr<test::FtpTestServer> m_server;
};

void TestVaultRoundTrip::initTestCase()
{
    m_server = std::make_unique<test::FtpTestServer>();
    // Both tests need the server, so a server that did not start fails the whole case here instead
    // of in each test.
    QVERIFY(m_server->isRunning());
}

void TestVaultRoundTrip::cleanupTestCase()
{
    m_server.reset();
}

// Runs a complete backup to the Vault destination, with prompts answered by PresetPrompt. A failed
// run, or one that ends without writing, only logs a warning, so callers check the archive's bytes
// themselves before relying on it.
QString TestVaultRoundTrip::backUp(const test::BackupFixture &client)
{
    backup::BackupRequest request;
    request.kind = app::BackupScope::Complete;
    request.destination = backup::BackupDestination::Vault;
    // A fixed start time keeps the run independent of the clock.
    request.started = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
    backup::BackupRun run(client.dirs, request);
    test::PresetPrompt prompt;
    test::RecordingProgress progress;
    const app::Result<backup::BackupEnd> end = backup::runBackup(run, prompt, progress);
    // Anything other than Written counts as a failure, including a run that succeeded but wrote
    // nothing.
    if (!end || end.value() != backup::BackupEnd::Written)
        qWarning("backup failed: %s", qPrintable(end.errorText()));
    return run.archivePath();
}

void TestVaultRoundTrip::backupUploadDownloadRestore()
{
    test::BackupFixture client;
    // Fills Objekte with 50 rows so the later DELETE removes real data that only the restore can
    // bring back.
    fx::fillTable(client.dirs.dataDir(), QStringLiteral("Objekte"), 50);
    // Snapshots of the database rows and print forms taken before the backup; the restore is
    // measured against these.
    const QMap<QString, QStringList> rows = test::BackupFixture::storeRows(client.dirs.dataDir());
    const QMap<QString, QByteArray> printForms = test::BackupFixture::files(client.dirs.printFormDir());
    const QString archive = backUp(client);
    const QByteArray archived = test::readAll(archive);
    QVERIFY(!archived.isEmpty());

    QTemporaryDir privateDir;
    // Both paths end in a slash because downloaded file names are appended to them directly, as in
    // the comparison after the download.
    const ftp::VaultPaths paths{client.dirs.backupDir(), privateDir.path() + u'/'};
    const ftp::TFtpInfoRec account = m_server->account(2, QStringLiteral("rundreise"));
    test::PresetPrompt prompt;
    test::RecordingTransferView view;
    {
        // The upload transfer lives in its own scope, so it is finished before the archive is
        // deleted and a separate download transfer starts.
        ftp::VaultTransfer upload(account, paths, prompt, view, test::VaultFixture::quickOptions());
        QVERIFY(test::told(upload.upload(archive), prompt));
    }
    // Loses the archive and changes both a table and a print form, so a restore that did not
    // really take effect would fail the comparisons below.
    QVERIFY(QFile::remove(archive));
    fx::exec(client.dirs.dataDir(), QStringLiteral("DELETE FROM Objekte WHERE O_ID > 10"));
    client.write(QStringLiteral("QRFD0001/ORM00100.QFD"), "geändert");

    {
        ftp::VaultTransfer download(account, paths, prompt, view, test::VaultFixture::quickOptions());
        // With this check set, a downloaded archive is kept only if this client could restore it.
        download.setArchiveCheck(ftp::restorableArchiveCheck(client.dirs));
        QVERIFY(test::told(download.listDownloads(QLatin1Char('G')), prompt));
        // Only the archive just uploaded may be offered.
        QCOMPARE(download.rows().size(), 1);
        download.toggleChoice(0);
        // false leaves the file on the server, unlike download(true) in TestVaultTransfer, which
        // deletes it.
        QVERIFY(test::told(download.download(false), prompt));
        QCOMPARE(paths.backupDir + download.firstDownloaded(), archive);
    }
    // The fetched archive must be byte-identical to the one written before the upload.
    QCOMPARE(test::readAll(archive), archived);

    test::RecordingProgress progress;
    backup::ArchiveRestore restore(client.dirs, prompt, progress);
    const app::Result<int> restored = restore.restore(archive);
    QVERIFY2(restored, qPrintable(restored.errorText()));
    QCOMPARE(test::BackupFixture::storeRows(client.dirs.dataDir()), rows);
    QCOMPARE(test::BackupFixture::files(client.dirs.printFormDir()), printForms);
    // Exactly one message from the upload and one from the download; any extra prompt from the
    // transfers or the restore would fail here.
    QCOMPARE(prompt.shown, (QStringList{"i Datentransfer beendet", "i Datenaustausch beendet"}));
}

void TestVaultRoundTrip::damagedArchiveIsNotOffered()
{
    test::BackupFixture client;
    const QString archive = backUp(client);
    QByteArray damaged = test::readAll(archive);
    QVERIFY(damaged.size() > 1000);
    // Flipping every bit of one byte before enciphering means the file deciphers without error, so
    // only the archive check can reject it.
    damaged[damaged.size() - 100] = static_cast<char>(~damaged.at(damaged.size() - 100)); // inside the last block
    const QString name = QFileInfo(archive).fileName();
    QTemporaryDir work;
    test::writeFile(work.filePath(QStringLiteral("plain")), damaged);
    const QString key = QStringLiteral("Tresorschluessel-1");
    // Uses the same key that the download account is given below, so deciphering succeeds and the
    // damage is what must be found.
    QVERIFY(ftp::encipherArchive(work.filePath(QStringLiteral("plain")), work.filePath(QStringLiteral("vault")), key));
    m_server->putFile(QStringLiteral("beschaedigt/") + name, test::readAll(work.filePath(QStringLiteral("vault"))));

    // The local archive of that name is sound and stays.
    const QByteArray local = test::readAll(archive);
    QTemporaryDir privateDir;
    const ftp::VaultPaths paths{client.dirs.backupDir(), privateDir.path() + u'/'};
    test::PresetPrompt prompt;
    test::RecordingTransferView view;
    ftp::VaultTransfer download(m_server->account(2, QStringLiteral("beschaedigt"), key), paths, prompt, view,
                                test::VaultFixture::quickOptions());
    download.setArchiveCheck(ftp::restorableArchiveCheck(client.dirs));
    QVERIFY(test::told(download.listDownloads(QLatin1Char('G')), prompt));
    download.toggleChoice(0);
    // The only row is chosen, yet the download must fail because the deciphered archive does not
    // pass the check.
    QVERIFY(!test::told(download.download(false), prompt));
    QVERIFY(download.firstDownloaded().isEmpty());
    // Reported once, naming the damaged file.
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.shown.first().startsWith("! Fehler beim Decodieren:\n"), qPrintable(prompt.shown.first()));
    QVERIFY2(prompt.shown.first().contains("Beschädigt oder nicht lesbar:"), qPrintable(prompt.shown.first()));
    QCOMPARE(test::readAll(archive), local);
    // The backup directory still holds only the original archive: no partial or renamed copy was
    // left beside it.
    QCOMPARE(QDir(client.dirs.backupDir()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    // Nothing that was written during the failed download remains in the private directory.
    QVERIFY(QDir(privateDir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(TestVaultRoundTrip)
#include "TestVaultRoundTrip.moc"
