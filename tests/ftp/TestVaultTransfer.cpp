/*
 * Drives VaultTransfer against one FtpTestServer shared by all tests, covering uploads and
 * downloads that succeed and the ways they can fail. Each test uses its own VaultFixture, which
 * holds the local directories, the prompt and a recording view, and its own remote directory, so
 * files from one test do not show up in another. Results go through test::told, which passes a
 * failed run's error to the prompt, so prompt.shown holds what a user would see and view.protocol
 * holds the transfer log. After every test, cleanup fails if any server connection is still open.
 */
#include "VaultFixture.h"
#include "ftp/VaultCipher.h"

#include <QTest>

using namespace tekvora;
using test::FtpTestServer;
using test::VaultFixture;

/// Upload, listing and download against one real FTP server, and what goes wrong on the way.
class TestVaultTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void roundTrip();
    void remoteDirectory_data();
    void remoteDirectory();
    void quotaExceeded();
    void wrongPassword();
    void listingOffersArchivesOfTheKind_data();
    void listingOffersArchivesOfTheKind();
    void emptyListing();
    void downloadRefusesDamage_data();
    void downloadRefusesDamage();
    void downloadNeedsAChoice();
    void hostWithBlanks();

private:
    // Created once in initTestCase; every test talks to this one server.
    std::unique_ptr<FtpTestServer> m_server;
};

namespace {

// The listing turns this name into "Datenbanken vom 05.01.2026 Version 000", so the name carries
// the date, the kind letter B and the version.
const QString kArchive = QStringLiteral("FB20260105Bv000.CC9");
// The full prompt text shown for a failed login or host name; the log gets a separate "Grund:"
// line with the cause.
const QString kConnectFailed =
    QStringLiteral("! Keine FTP-Verbindung möglich!\nStellen Sie sicher, dass Ihr Internetzugang aktiv\n"
                   "oder auf \"automatisch verbinden\" eingestellt ist!");
// Shown when an upload cannot reach its remote directory, for example the one that is not created
// for account 1.
const QString kTransferFailed =
    QStringLiteral("! Transfer konnte nicht ausgeführt werden.\nÜberprüfen Sie, ob das eingestellte Zielverzeichnis\n"
                   "auf Ihrem FTP-Server eingerichtet ist!");

} // namespace

void TestVaultTransfer::initTestCase()
{
    m_server = std::make_unique<FtpTestServer>();
    QVERIFY(m_server->isRunning());
}

void TestVaultTransfer::cleanup()
{
    // Runs after every test function, so a transfer that leaves a connection open fails the test
    // that caused it.
    QVERIFY2(m_server->allConnectionsClosed(), "a connection was left open");
}

void TestVaultTransfer::roundTrip()
{
    VaultFixture local;
    // The description is stored in the archive header and shows up as the upload row's comment.
    const QString archive = local.archive(kArchive, 100000, QStringLiteral("Manuelle Datensicherung"));
    const QByteArray original = test::readAll(archive);
    const ftp::TFtpInfoRec account = m_server->account(2, QStringLiteral("runde/tresor"));
    {
        ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
        QVERIFY(test::told(transfer.upload(archive), local.prompt));
        QCOMPARE(transfer.rows().size(), 1);
        QCOMPARE(transfer.rows().at(0).comment, QStringLiteral("Manuelle Datensicherung"));
        QCOMPARE(transfer.rows().at(0).choice, QStringLiteral("OK"));
    }
    QCOMPARE(local.prompt.shown, QStringList{"i Datentransfer beendet"});
    QVERIFY(local.view.logged("FTP-Verbindung aktiv"));
    // The exact free-space figure that the test server reports for this account.
    QCOMPARE(local.view.protocol.filter("Freier Speicherplatz").value(0),
             QStringLiteral("Freier Speicherplatz: 476 MB"));
    QVERIFY(local.view.logged("Transfer zum Ftp-Server beginnt."));
    QVERIFY(local.view.logged(kArchive + " (OK)"));
    QVERIFY(local.view.logged("Upload beendet: "));
    // Whatever the upload put in the private directory along the way has been removed.
    QVERIFY(local.noTemporaryFiles());

    // On the server: enciphered, 4 + whole blocks, and nothing readable of the archive.
    const QByteArray stored = test::readAll(m_server->home() + "runde/tresor/" + kArchive);
    // vaultSize gives the enciphered size for a plain size, so the stored file must match it
    // exactly.
    QCOMPARE(stored.size(), ftp::vaultSize(original.size()));
    // The header text must not be readable on the server, because the stored file is enciphered.
    QVERIFY(!stored.contains("Manuelle Datensicherung"));
    // Nothing is left of the way there.
    QCOMPARE(QDir(m_server->home() + "runde/tresor").entryList(QDir::Files | QDir::Hidden), QStringList{kArchive});

    QFile::remove(archive);
    VaultFixture other;
    // A fresh prompt, view and private directory, but the same backup directory, so the download
    // writes to the place the archive was deleted from.
    ftp::VaultTransfer transfer(account, {local.backup.path() + u'/', other.privateDir.path() + u'/'}, other.prompt,
                                other.view, VaultFixture::quickOptions());
    QVERIFY(test::told(transfer.listDownloads(u'B'), other.prompt));
    QCOMPARE(transfer.rows().size(), 1);
    // The download row's comment comes from the file name, because the enciphered content cannot
    // be read for a description.
    QCOMPARE(transfer.rows().at(0).comment, QStringLiteral("Datenbanken vom 05.01.2026 Version 000"));
    // Rows start out unchosen ("Nein"); toggleChoice selects one for download.
    QCOMPARE(transfer.rows().at(0).choice, QStringLiteral("Nein"));
    // The size offered is that of the enciphered file on the server, not of the plain archive.
    QCOMPARE(transfer.rows().at(0).size, stored.size());
    transfer.toggleChoice(0);
    // true deletes the file on the server once it has been downloaded, as the checks below
    // confirm.
    QVERIFY(test::told(transfer.download(true), other.prompt));
    QCOMPARE(transfer.firstDownloaded(), kArchive);
    QCOMPARE(test::readAll(archive), original);
    QVERIFY(!QFile::exists(m_server->home() + "runde/tresor/" + kArchive));
    QVERIFY(other.view.logged(kArchive + " vom Server gelöscht."));
    QVERIFY(other.view.logged("Download beendet: "));
    QCOMPARE(other.prompt.shown, QStringList{"i Datenaustausch beendet"});
    QVERIFY(other.noTemporaryFiles());
    QCOMPARE(QDir(local.backup.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kArchive});
}

void TestVaultTransfer::remoteDirectory_data()
{
    QTest::addColumn<int>("accountId");
    QTest::addColumn<bool>("created");

    // Account 2 creates a missing remote directory on upload; the service account 1 does not, and
    // its upload fails.
    QTest::addRow("account 2 creates its directory") << 2 << true;
    QTest::addRow("the service account's directory must exist") << 1 << false;
}

void TestVaultTransfer::remoteDirectory()
{
    QFETCH(int, accountId);
    QFETCH(bool, created);

    VaultFixture local;
    // For account 1 this gives "neu1", the directory named in the logged reason.
    const QString dir = QStringLiteral("neu%1").arg(accountId);
    ftp::VaultTransfer transfer(m_server->account(accountId, dir), local.paths(), local.prompt, local.view,
                                VaultFixture::quickOptions());
    // The transfer reports success exactly when the directory could be created.
    QCOMPARE(test::told(transfer.upload(local.archive(kArchive)), local.prompt), created);
    QCOMPARE(QFile::exists(m_server->home() + dir + u'/' + kArchive), created);
    QCOMPARE(QDir(m_server->home() + dir).exists(), created);
    if (!created) {
        QCOMPARE(local.prompt.shown, QStringList{kTransferFailed});
        QVERIFY(local.view.logged("Transfer konnte nicht ausgeführt werden."));
        QVERIFY(local.view.logged("Grund: Das Verzeichnis \"neu1\" ist auf dem FTP-Server nicht vorhanden."));
    }
    QVERIFY(local.noTemporaryFiles());
}

void TestVaultTransfer::quotaExceeded()
{
    // With 600000 bytes already stored and the fourth argument 1, the server reports 0 MB free, so
    // the 500000-byte archive below does not fit.
    m_server->putFile(QStringLiteral("voll/FB20251231Bv000.CC9"), QByteArray(600000, 'x'));
    VaultFixture local;
    ftp::VaultTransfer transfer(m_server->account(2, QStringLiteral("voll"), QStringLiteral("k"), 1), local.paths(),
                                local.prompt, local.view, VaultFixture::quickOptions());
    QVERIFY(!test::told(transfer.upload(local.archive(kArchive, 500000)), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{"! Nicht genügend Speicherplatz auf dem Server!"});
    QVERIFY(local.view.logged("Freier Speicherplatz: 0 MB"));
    QVERIFY(local.view.logged("Nicht genügend Speicherplatz auf dem Server!"));
    // The row is marked ERR and the archive never reaches the server.
    QCOMPARE(transfer.rows().at(0).choice, QStringLiteral("ERR"));
    QVERIFY(!QFile::exists(m_server->home() + "voll/" + kArchive));
    QVERIFY(local.noTemporaryFiles());
}

void TestVaultTransfer::wrongPassword()
{
    VaultFixture local;
    ftp::TFtpInfoRec account = m_server->account(2, QStringLiteral("pw"));
    // Only the password is wrong; host, user and directory stay valid.
    account.password = QStringLiteral("Falsches-Passwort");
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
    QVERIFY(!test::told(transfer.upload(local.archive(kArchive)), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{kConnectFailed});
    QVERIFY(local.view.logged("Grund: Der FTP-Server lehnt Benutzername oder Passwort ab."));
    QVERIFY(local.view.logged("Transfer konnte nicht ausgeführt werden."));
    // The failure offers a close button in the view.
    QVERIFY(local.view.closeButton);
    // The wrong password must appear in neither the log nor any prompt.
    for (const QString &text : local.view.protocol + local.prompt.shown)
        QVERIFY2(!text.contains(account.password), qPrintable(text));
    QVERIFY(local.noTemporaryFiles());
}

void TestVaultTransfer::listingOffersArchivesOfTheKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("offered");

    // Newest first: 06.01 comes before 05.01, and for the same day version 001 comes before 000.
    QTest::addRow("B, newest first") << "B"
                                     << QStringList{"FB20260106Bv000.CC9", "FB20260105Bv001.CC9",
                                                    "FB20260105Bv000.CC9"};
    QTest::addRow("H") << "H" << QStringList{"FB20060131Hv002.CC9"};
    // With no kind given, the name with a blank is offered too, listed last; under kind B it is
    // not offered.
    QTest::addRow("any kind") << ""
                              << QStringList{"FB20260106Bv000.CC9", "FB20260105Bv001.CC9", "FB20260105Bv000.CC9",
                                             "FB20060131Hv002.CC9", "FB 20260105Bv01.CC9"};
}

void TestVaultTransfer::listingOffersArchivesOfTheKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, offered);

    const QString dir = QStringLiteral("liste/");
    // Never offered in any row: the name starting with a dot, the one ending in .CC, and the
    // directory below named like an archive.
    for (const char *name : {"FB20260105Bv000.CC9", "FB20260106Bv000.CC9", "FB20260105Bv001.CC9", "FB20060131Hv002.CC9",
                             ".B20260105Bv002.CC9", "FB20260105Bv000.CC", "FB 20260105Bv01.CC9"})
        m_server->putFile(dir + QString::fromLatin1(name), "x");
    QDir(m_server->home()).mkpath(dir + "FB20260107Bv000.CC9");

    VaultFixture local;
    ftp::VaultTransfer transfer(m_server->account(2, QStringLiteral("liste")), local.paths(), local.prompt, local.view,
                                VaultFixture::quickOptions());
    // An empty kind becomes a null QChar, which asks for archives of every kind.
    QVERIFY(test::told(transfer.listDownloads(kind.isEmpty() ? QChar() : kind.at(0)), local.prompt));
    QStringList names;
    for (const ftp::TransferRow &row : transfer.rows())
        names << row.name;
    QCOMPARE(names, offered);
    // The H archive's comment is derived from its name the same way, with its own kind wording.
    if (names.contains("FB20060131Hv002.CC9"))
        QCOMPARE(transfer.rows().at(names.indexOf("FB20060131Hv002.CC9")).comment,
                 QStringLiteral("Hilfsdaten vom 31.01.2006 Version 002"));
    QVERIFY(local.view.logged("Liste der bereitstehenden Daten wird abgerufen"));
    QVERIFY(local.view.logged("Listenabruf beendet."));
    // A successful listing shows no prompt and offers no close button.
    QVERIFY(local.prompt.shown.isEmpty());
    QVERIFY(!local.view.closeButton);
}

void TestVaultTransfer::emptyListing()
{
    VaultFixture local;
    QDir(m_server->home()).mkpath(QStringLiteral("leer"));
    ftp::VaultTransfer transfer(m_server->account(2, QStringLiteral("leer")), local.paths(), local.prompt, local.view,
                                VaultFixture::quickOptions());
    // An empty listing counts as a failure and reports it with an information prompt.
    QVERIFY(!test::told(transfer.listDownloads(u'G'), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{"i Es stehen keine Dateien zum Download bereit!"});
    QVERIFY(local.view.closeButton);

    // A missing directory is not created for a download.
    VaultFixture other;
    ftp::VaultTransfer missing(m_server->account(2, QStringLiteral("gibtesnicht")), other.paths(), other.prompt,
                               other.view, VaultFixture::quickOptions());
    // A missing directory fails the listing with an error prompt that begins with the reason's
    // headline.
    QVERIFY(!test::told(missing.listDownloads(u'G'), other.prompt));
    QCOMPARE(other.prompt.shown.size(), 1);
    QVERIFY(other.prompt.shown.at(0).startsWith("! Listenabruf konnte nicht ausgeführt werden.\n"));
    QVERIFY(other.view.logged("Listenabruf konnte nicht ausgeführt werden."));
    // Unlike an upload by account 2, a listing does not create the missing directory.
    QVERIFY(!QDir(m_server->home() + "gibtesnicht").exists());
}

void TestVaultTransfer::downloadRefusesDamage_data()
{
    QTest::addColumn<QByteArray>("remote");
    QTest::addColumn<QString>("reason");

    // The directory is removed when the data function returns; only the enciphered bytes are kept
    // in the rows.
    QTemporaryDir dir;
    const QByteArray archive = test::archiveBytes("x", 5000);
    test::writeFile(dir.path() + "/a", archive);
    QVERIFY(ftp::encipherArchive(dir.path() + "/a", dir.path() + "/v", QStringLiteral("Anderer Schluessel")).ok());
    const QByteArray otherKey = test::readAll(dir.path() + "/v");
    QVERIFY(ftp::encipherArchive(dir.path() + "/a", dir.path() + "/v", QStringLiteral("Tresorschluessel-1")).ok());
    const QByteArray rightKey = test::readAll(dir.path() + "/v");

    // Enciphered with another key than the account's key, so the deciphered bytes are not an
    // archive.
    QTest::addRow("wrong key") << otherKey
                               << "Das Ergebnis ist keine Sicherungsdatei: der Chiffrierschlüssel ist falsch "
                                  "oder die Datei beschädigt.";
    // Cutting 32 bytes removes two whole 16-byte blocks, so the block alignment still holds and
    // only the length check catches it; the message gives both sizes, for example N-32 instead of
    // N.
    QTest::addRow("cut short") << rightKey.left(rightKey.size() - 32)
                               << QStringLiteral(
                                      "Die Datei ist kürzer als ihre Längenangabe (%1 statt %2 Bytes): sie ist "
                                      "unvollständig.")
                                      .arg(rightKey.size() - 32)
                                      .arg(rightKey.size());
    // Cutting 5 bytes leaves a remainder after the 4-byte length field that is not a multiple of
    // 16.
    QTest::addRow("not whole blocks") << rightKey.left(rightKey.size() - 5)
                                      << "Die Datei ist beschädigt: ihre Länge nach der Längenangabe ist kein "
                                         "Vielfaches von 16.";
    // Two bytes cannot even hold the 4-byte length field.
    QTest::addRow("no length") << QByteArray("ab") << "Die Datei ist zu kurz: ihr fehlt die Längenangabe (4 Bytes).";
}

void TestVaultTransfer::downloadRefusesDamage()
{
    QFETCH(QByteArray, remote);
    QFETCH(QString, reason);

    // The data tag with blanks turned into underscores gives each row its own remote directory,
    // for example "schaden/wrong_key/".
    const QString dir = QStringLiteral("schaden/%1/").arg(QTest::currentDataTag()).replace(u' ', u'_');
    m_server->putFile(dir + kArchive, remote);
    VaultFixture local;
    // A sound local archive with the remote file's name, which the failed download must not
    // overwrite.
    const QByteArray localArchive = test::archiveBytes("Die lokale Sicherung", 300);
    test::writeFile(local.backup.path() + u'/' + kArchive, localArchive);

    ftp::VaultTransfer transfer(m_server->account(2, dir), local.paths(), local.prompt, local.view,
                                VaultFixture::quickOptions());
    QVERIFY(test::told(transfer.listDownloads(u'B'), local.prompt));
    transfer.toggleChoice(0);
    // The only row is chosen, and the download must still fail with the row's reason.
    QVERIFY(!test::told(transfer.download(false), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{"! Fehler beim Decodieren:\n" + reason});
    QVERIFY(local.view.logged(kArchive + " (ERR)"));
    QCOMPARE(transfer.rows().at(0).choice, QStringLiteral("ERR"));
    QVERIFY(transfer.firstDownloaded().isEmpty());
    // The local archive of that name is untouched, nothing else was left behind, the remote file stays.
    QCOMPARE(test::readAll(local.backup.path() + u'/' + kArchive), localArchive);
    QCOMPARE(QDir(local.backup.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kArchive});
    QVERIFY(local.noTemporaryFiles());
    // A rejected download is not deleted from the server.
    QVERIFY(QFile::exists(m_server->home() + dir + kArchive));
}

void TestVaultTransfer::downloadNeedsAChoice()
{
    m_server->putFile(QStringLiteral("wahl/") + kArchive, "x");
    VaultFixture local;
    ftp::VaultTransfer transfer(m_server->account(2, QStringLiteral("wahl")), local.paths(), local.prompt, local.view,
                                VaultFixture::quickOptions());
    QVERIFY(test::told(transfer.listDownloads(u'B'), local.prompt));
    // Counts the connections before the download so the check below can show that none was opened.
    const int opened = m_server->connectionsOpened();
    QVERIFY(!test::told(transfer.download(false), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{"! Sie haben keine Listeneinträge gewählt!"});
    // Without a chosen row, the download fails before it contacts the server.
    QCOMPARE(m_server->connectionsOpened(), opened);
}

void TestVaultTransfer::hostWithBlanks()
{
    VaultFixture local;
    ftp::TFtpInfoRec account = m_server->account(2, QStringLiteral("x"));
    // The blank in the host name fails the connection with its own logged reason.
    account.hostName = QStringLiteral("ftp.example .de");
    ftp::VaultTransfer transfer(account, local.paths(), local.prompt, local.view, VaultFixture::quickOptions());
    QVERIFY(!test::told(transfer.upload(local.archive(kArchive)), local.prompt));
    QCOMPARE(local.prompt.shown, QStringList{kConnectFailed});
    QVERIFY(local.view.logged("Grund: Der FTP-Hostname \"ftp.example .de\" enthält Leerzeichen."));
}

QTEST_GUILESS_MAIN(TestVaultTransfer)
#include "TestVaultTransfer.moc"
