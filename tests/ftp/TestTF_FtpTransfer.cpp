/*
 * Drives the TF_FtpTransfer dialog against one FtpTestServer that all tests share, throttled to
 * 512 KiB per second so that a file of one or two MiB takes seconds. Each test builds a
 * VaultFixture, which provides local directories and a recording prompt whose shown list holds
 * every message with a leading marker such as "i", "!" or "?". The test shows the dialog and then
 * waits until the Start button reads "Schließen", the sign that a run has ended. Timers and
 * waiting loops act on the dialog while its run spins event loops of its own. The last test
 * reaches the dialog through FtpVault, which asks before opening it modally.
 */
#include "VaultFixture.h"
#include "db/ui/SortGridView.h"
#include "db/ui/SqlGridModel.h"
#include "ftp/FtpAccounts.h"
#include "ftp/VaultCipher.h"
#include "ftp/ui/FtpVault.h"
#include "ftp/ui/TF_FtpTransfer.h"
#include "masterdata/ui/TF_DbSelect.h"
#include "support/ModalDialog.h"
#include "support/TempDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace tekvora;
using test::FtpTestServer;
using test::VaultFixture;

/// The transfer dialog against a slow real server: the window keeps answering while files move, Abort
/// works in the middle of a file, rows are marked by a click and Start turns into a Close button.
class TestTF_FtpTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uploadKeepsTheWindowResponsive();
    void abortButtonStopsTheFile();
    void downloadOfMarkedRows();
    void vaultAsksBeforeTheUpload_data();
    void vaultAsksBeforeTheUpload();

private:
    // Created once in initTestCase; each test uses its own remote directory, so the tests' files
    // do not collide on the shared server.
    std::unique_ptr<FtpTestServer> m_server;
};

namespace {

// Archive name shared by the tests; remote presence is checked under it.
const QString kArchive = QStringLiteral("FB20260105Bv000.CC9");

// Finds a button by its object name; Qt returns nullptr when there is no such child.
QPushButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// Polls for up to 30 seconds and returns false if the run has not ended by then.
bool waitUntilEnded(ftp::TF_FtpTransfer &dialog)
{
    return QTest::qWaitFor([&] { return button(dialog, "btnStart")->text() == QStringLiteral("Schließen"); }, 30000);
}

} // namespace

void TestTF_FtpTransfer::initTestCase()
{
    // The rate is in bytes per second, which gives the two seconds per MiB that the upload test
    // counts on.
    m_server = std::make_unique<FtpTestServer>(FtpTestServer::Options{.rate = 512 * 1024});
    QVERIFY(m_server->isRunning());
}

void TestTF_FtpTransfer::uploadKeepsTheWindowResponsive()
{
    VaultFixture local;
    const QString archive = local.archive(kArchive, 1024 * 1024);
    ftp::TF_FtpTransfer dialog(ftp::TF_FtpTransfer::Mode::Upload, m_server->account(2, QStringLiteral("ui")),
                               local.paths(), local.settingsFile(), local.prompt, nullptr,
                               VaultFixture::quickOptions());
    dialog.setArchive(archive);
    // The delete-after-download box is hidden in upload mode; the download test sees it visible.
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("cbDeleteAfterDownload"))->isVisible());

    // The run happens inside the dialog's event loops; a timer must keep ticking meanwhile (the file takes
    // about two seconds at this server's pace), and closing the window must not end the run.
    QElapsedTimer sinceTick;
    // These record the longest pause between ticks, the number of ticks while a run is active, and
    // whether the close attempt was refused.
    qint64 longestGap = 0;
    int ticks = 0;
    bool closeRefused = false;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&] {
        // Gaps are measured only while a run is active. Outside it the clock is reset, so idle
        // time before and after does not count.
        if (!dialog.isRunning()) {
            sinceTick.invalidate();
            return;
        }
        if (sinceTick.isValid())
            longestGap = qMax(longestGap, sinceTick.elapsed());
        sinceTick.restart();
        ++ticks;
        // At the 20th active tick, about 200 ms into the run, the test tries to close the window;
        // the window must still be visible afterwards.
        if (ticks == 20) {
            dialog.close();
            closeRefused = dialog.isVisible();
        }
    });
    ticker.start();
    dialog.show();
    QVERIFY2(waitUntilEnded(dialog),
             qPrintable(dialog.findChild<QTextEdit *>(QStringLiteral("memProtocol"))->toPlainText()));
    ticker.stop();

    QVERIFY(closeRefused);
    QVERIFY(dialog.transfer().succeeded());
    // At the 10 ms interval, a run of about two seconds gives roughly 200 ticks, so 50 is a loose
    // lower bound.
    QVERIFY2(ticks > 50, qPrintable(QStringLiteral("the event loop ran %1 times during the transfer").arg(ticks)));
    // The window never stood still for long (generous for a machine under load; a blocked loop stands seconds).
    QVERIFY2(longestGap < 400, qPrintable(QString::number(longestGap)));
    auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("gridFiles"));
    QCOMPARE(grid->item(0, 0)->text(), kArchive);
    // Column 2 holds the row's status.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("OK"));
    QVERIFY(dialog.findChild<QTextEdit *>(QStringLiteral("memProtocol"))->toPlainText().contains(kArchive + " (OK)"));
    // Exactly one message is shown for a successful upload.
    QCOMPARE(local.prompt.shown, QStringList{"i Datentransfer beendet"});
    // After the run, Start acts as Close and hides the dialog.
    button(dialog, "btnStart")->click();
    QVERIFY(!dialog.isVisible());
}

void TestTF_FtpTransfer::abortButtonStopsTheFile()
{
    VaultFixture local;
    // 2 MiB take about four seconds at this pace, so the abort lands in the middle of the file.
    const QString archive = local.archive(kArchive, 2 * 1024 * 1024);
    ftp::TF_FtpTransfer dialog(ftp::TF_FtpTransfer::Mode::Upload, m_server->account(2, QStringLiteral("ui-abbruch")),
                               local.paths(), local.settingsFile(), local.prompt, nullptr,
                               VaultFixture::quickOptions());
    dialog.setArchive(archive);
    auto *protocol = dialog.findChild<QTextEdit *>(QStringLiteral("memProtocol"));
    // Abort is pressed a moment after the file began to move, while the run is inside the dialog.
    QElapsedTimer moving;
    QTimer presser;
    presser.setInterval(20);
    connect(&presser, &QTimer::timeout, this, [&] {
        // Counting starts only once the protocol shows that the transfer has begun. The button is
        // pressed 300 ms later, and only while Abort is enabled.
        if (!protocol->toPlainText().contains("Transfer zum Ftp-Server beginnt."))
            return;
        if (!moving.isValid())
            moving.start();
        else if (moving.elapsed() > 300 && button(dialog, "btnAbort")->isEnabled()) {
            button(dialog, "btnAbort")->click();
            presser.stop();
        }
    });
    presser.start();
    dialog.show();
    QVERIFY(waitUntilEnded(dialog));
    QVERIFY(!dialog.transfer().succeeded());
    QCOMPARE(local.prompt.shown, QStringList{"! Der FTP-Transfer wurde abgebrochen"});
    QVERIFY(protocol->toPlainText().contains("Die Funktion wurde abgebrochen"));
    // An aborted run leaves neither temporary files here nor the archive on the server.
    QVERIFY(local.noTemporaryFiles());
    QVERIFY(!QFile::exists(m_server->home() + "ui-abbruch/" + kArchive));
}

void TestTF_FtpTransfer::downloadOfMarkedRows()
{
    VaultFixture sender;
    // The two archives are first uploaded to the same remote directory through VaultTransfer,
    // without any dialog.
    for (const QString &name : {QStringLiteral("FB20260105Bv000.CC9"), QStringLiteral("FB20260106Bv000.CC9")}) {
        ftp::VaultTransfer upload(m_server->account(2, QStringLiteral("ui-liste")), sender.paths(), sender.prompt,
                                  sender.view, VaultFixture::quickOptions());
        QVERIFY(test::told(upload.upload(sender.archive(name, 1000)), sender.prompt));
    }

    VaultFixture local;
    ftp::TF_FtpTransfer dialog(ftp::TF_FtpTransfer::Mode::Download, m_server->account(2, QStringLiteral("ui-liste")),
                               local.paths(), local.settingsFile(), local.prompt, nullptr,
                               VaultFixture::quickOptions());
    // The kind letter restricts the listing to archives of that kind.
    dialog.setKindLetter(u'B');
    dialog.show();
    auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("gridFiles"));
    // The dialog lists the remote files on its own after show; the wait is for both rows and for
    // that listing run to end.
    QVERIFY(QTest::qWaitFor([&] { return grid->rowCount() == 2 && !dialog.isRunning(); }, 10000));
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbDeleteAfterDownload"))->isVisible());
    // Row 0 holds the name that sorts higher.
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("FB20260106Bv000.CC9"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Datenbanken vom 06.01.2026 Version 000"));

    // Start without a mark only says so.
    button(dialog, "btnStart")->click();
    QCOMPARE(local.prompt.shown, QStringList{"! Sie haben keine Listeneinträge gewählt!"});

    const auto clickRow = [&](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 2)).center());
    };
    // A click toggles the mark: row 1 is clicked once and becomes "Ja", row 0 is clicked twice and
    // is back at "Nein".
    clickRow(1);
    clickRow(0);
    clickRow(0);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Nein"));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("Ja"));
    button(dialog, "btnStart")->click();
    QVERIFY2(waitUntilEnded(dialog),
             qPrintable(dialog.findChild<QTextEdit *>(QStringLiteral("memProtocol"))->toPlainText()));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("OK"));
    // Only the marked row is fetched, and it lands in the backup directory.
    QCOMPARE(dialog.transfer().firstDownloaded(), QStringLiteral("FB20260105Bv000.CC9"));
    QCOMPARE(QDir(local.backup.path()).entryList(QDir::Files), QStringList{"FB20260105Bv000.CC9"});
    QCOMPARE(local.prompt.shown.last(), QStringLiteral("i Datenaustausch beendet"));
    // The run closed every connection it opened.
    QVERIFY(m_server->allConnectionsClosed());
}

void TestTF_FtpTransfer::vaultAsksBeforeTheUpload_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addRow("Ja sends the archive") << true;
    QTest::addRow("Nein keeps it here") << false;
}

void TestTF_FtpTransfer::vaultAsksBeforeTheUpload()
{
    QFETCH(bool, answer);

    test::TempDatabase store;
    QVERIFY(ftp::ensureFtpDef(store.database(), QStringLiteral("Mandant")).ok());
    const QString dir = answer ? QStringLiteral("tresor-ja") : QStringLiteral("tresor-nein");
    ftp::TFtpInfoRec account = m_server->account(0, dir);
    // The service account takes number 1, so the test account is saved as 2.
    QCOMPARE(ftp::saveAccount(store.database(), account).value(), 2);

    VaultFixture local;
    // The queued answer replies to the question "Datentransfer starten?".
    local.prompt.answers.enqueue(answer);
    app::ClientDirs dirs(local.backup.path());
    dirs.setPrivateDir(local.privateDir.path());
    ftp::FtpVault vault(store.database(), dirs, local.prompt);
    QVERIFY(vault.accountDescription().isEmpty());
    // whenModal runs this callback when TF_DbSelect opens modally; it selects the row with key 2
    // and accepts.
    test::whenModal<masterdata::TF_DbSelect>([](masterdata::TF_DbSelect *dialog) {
        auto *grid = dialog->findChild<db::SortGridView *>(QStringLiteral("grid"));
        grid->goToRow(grid->gridModel()->rowOfKey(2));
        dialog->accept();
    });
    // chooseAccount returns true once an account is chosen.
    QVERIFY(vault.chooseAccount(nullptr));
    QCOMPARE(vault.accountDescription(), QStringLiteral("Testtresor"));

    bool transferShown = false;
    if (answer) {
        // When the answer is yes, the transfer dialog opens modally.
        test::whenModal<ftp::TF_FtpTransfer>([&transferShown](ftp::TF_FtpTransfer *dialog) {
            transferShown = true;
            // Waiting here would sit on top of the run's own event loop: look again later instead.
            auto *closer = new QTimer(dialog);
            closer->setInterval(20);
            QObject::connect(closer, &QTimer::timeout, dialog, [dialog] {
                if (button(*dialog, "btnStart")->text() == QStringLiteral("Schließen"))
                    button(*dialog, "btnStart")->click();
            });
            closer->start();
        });
    }
    vault.offerUpload(local.archive(kArchive, 10000), nullptr);
    // The transfer dialog opens only for a yes answer.
    QCOMPARE(transferShown, answer);
    QCOMPARE(local.prompt.shown.first(), QStringLiteral("? Datentransfer starten?"));
    QCOMPARE(QFileInfo::exists(m_server->home() + dir + u'/' + kArchive), answer);
    if (answer) {
        // The expected size comes from vaultSize rather than a fixed number.
        QCOMPARE(QFileInfo(m_server->home() + dir + u'/' + kArchive).size(), ftp::vaultSize(10000 + 328));
        QCOMPARE(local.prompt.shown.last(), QStringLiteral("i Datentransfer beendet"));
    }
    QVERIFY(local.noTemporaryFiles());
}

QTEST_MAIN(TestTF_FtpTransfer)
#include "TestTF_FtpTransfer.moc"
