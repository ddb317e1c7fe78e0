/*
 * Drives the backup, restore and delete dialogs and the main window's backup menu through their
 * slots, keys and signals, checking window titles, grid cells, message texts, files on disk and
 * database rows. Each test gets a fresh BackupFixture. init points the shared appState at that
 * fixture and installs a recording sound player, and cleanup removes both, so tests rely on that
 * order. PresetPrompt is built with the answers it gives in turn. It records every text it shows
 * with a leading mark ('!' notice, '?' question, 'i' info). captureBox must be armed before the
 * action that opens the message box it reads.
 */
#include "BackupFixture.h"
#include "UpgradeFixture.h"
#include "support/ModalDialog.h"
#include "support/PresetPrompt.h"
#include "support/RecordingProgress.h"

#include "app/AppState.h"
#include "app/ui/SoundPlayer.h"
#include "backup/ArchiveReader.h"
#include "backup/ArchiveRestore.h"
#include "backup/BackupRun.h"
#include "backup/ui/BackupGrid.h"
#include "backup/ui/TF_DsDelete.h"
#include "backup/ui/TF_DsRest.h"
#include "backup/ui/TF_DsSave.h"
#include "db/Database.h"
#include "db/SessionMarker.h"
#include "app/ui/TF_Tekvora.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using namespace tekvora::backup;
namespace fx = tekvora::test::upgradefixture;
using tekvora::test::BackupFixture;
using tekvora::test::PresetPrompt;

/// The backup, restore and delete dialogs driven as a user would, and the "Datensicherung" menu.
class TestBackupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backupShowsEveryFileAndBeepsWithoutSounds();
    void backupFailureGivesItsNumberedMessage();
    void missingDirectoryKeepsTheDialogOpen();
    void emptyKindClosesWithoutMessage();
    void vaultBacksUpAndSaysTheTransferIsMissing();
    void pathEditsCheckAndOfferToSave();
    void restoreListsRestoresAndReports();
    void restoreOfNothingFailsWithCodeOne();
    void restoreRefusedWhileAnotherCopyIsConnected();
    void salvageCopiesTheReadableFilesIntoANewFolder();
    void deleteMarksWithKeysAndDeletes();
    void menuRestoreReopensTheStore();

private:
    // Logs beep and startFile calls in order, so a test can count the beeps a run produced;
    // stopFile is ignored.
    struct RecordingPlayer : app::SoundPlayer
    {
        QStringList events;
        void beep() override { events << QStringLiteral("beep"); }
        void startFile(const QString &path) override { events << QStringLiteral("start ") + path; }
        void stopFile() override {}
    };

    /// Writes an archive of the kind as the menu's backup would, dated `date`.
    QString backUp(app::BackupScope kind, const QDate &date = QDate(2006, 1, 31))
    {
        BackupRequest request;
        request.kind = kind;
        // Description and comment carry the date, so a restore test can tell which archive's
        // header the dialog shows: for 31.01.2006 they become "Sicherung vom 31.01.2006" and
        // "Kommentar 31.01.".
        request.description = QStringLiteral("Sicherung vom ") + date.toString(QStringLiteral("dd.MM.yyyy"));
        request.comment = QStringLiteral("Kommentar ") + date.toString(QStringLiteral("dd.MM."));
        // The archive name takes its date from here, so the default date yields
        // FB20060131Bv000.CC9 for a Movement backup.
        request.started = QDateTime(date, QTime(9, 0));
        BackupRun run(m_fixture->dirs, request);
        // A default PresetPrompt and a recording progress keep the run free of real dialogs.
        PresetPrompt prompt;
        test::RecordingProgress progress;
        // An empty path signals that runBackup reported failure.
        if (!runBackup(run, prompt, progress))
            return {};
        return run.archivePath();
    }

    /// Text of the message box the next action opens; the box is closed with OK.
    static void captureBox(QString *text)
    {
        // Accepting the box lets the action that opened it return, so the test can go on to
        // compare the captured text.
        test::whenModal<QMessageBox>([text](QMessageBox *box) {
            *text = box->text();
            box->accept();
        });
    }

    // Collects one column's cells top to bottom, so a whole column can be compared in a single
    // QCOMPARE.
    static QStringList column(const BackupGrid *grid, int column)
    {
        QStringList cells;
        for (int row = 0; row < grid->rowCount(); ++row)
            cells << grid->cell(row, column);
        return cells;
    }

    // Recreated in init, so every test starts with its own directories and data.
    std::unique_ptr<BackupFixture> m_fixture;
    // A member, so it stays alive for every dialog a test creates while it is registered as the
    // app's player.
    RecordingPlayer m_player;
};

void TestBackupDialogs::init()
{
    m_fixture = std::make_unique<BackupFixture>();
    // Dialogs and the menu read their directories from the shared appState, so it must point at
    // this test's fixture.
    app::appState().dirs = m_fixture->dirs;
    // With sounds off, a finished backup only beeps, which the first test counts.
    app::appState().startup.soundOn = false;
    // Service mode off keeps the restore list's version check active.
    app::appState().startup.serviceMode = false;
    m_player.events.clear();
    app::setSoundPlayer(&m_player);
}

void TestBackupDialogs::cleanup()
{
    // Clears the global player so it no longer points at this object's recorder once the test is
    // over.
    app::setSoundPlayer(nullptr);
    m_fixture.reset();
}

void TestBackupDialogs::backupShowsEveryFileAndBeepsWithoutSounds()
{
    PresetPrompt prompt;
    TF_DsSave dialog(m_fixture->dirs, prompt);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Datensicherung []"));
    dialog.prepare(5, 0, QStringLiteral("Manuelle Datensicherung"));
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rgWas0"))->isChecked()); // kind 5: Bewegungsdaten
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmKommentar"))->setPlainText(QStringLiteral("a\nb"));
    dialog.show();
    // Start runs the backup to the end before returning; the dialog is then hidden and accepted.
    dialog.btnStartClick();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The expected name is FB, today's date as yyyyMMdd, B for this kind, serial v000 and the
    // suffix CC9.
    const QString name = QStringLiteral("FB%1Bv000.CC9").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Datensicherung [") + name + u']');
    QVERIFY(QFileInfo::exists(m_fixture->dirs.backupDir() + name));
    const BackupGrid *grid = dialog.grid();
    // Four file rows plus three more; the fifth row reads "Sicherung beendet".
    QCOMPARE(grid->rowCount(), 4 + 3);
    QCOMPARE(column(grid, 1).mid(0, 5),
             QStringList({"data.lck", "notiz.txt", "Tekvora.sqlite", "Version.Dat", "Sicherung beendet"}));
    // Column 0 holds the directory relative to the data root, and column 2 holds the size
    // right-aligned to 12 characters (10 spaces and "25").
    QCOMPARE(grid->cell(1, 0), QStringLiteral("Data0001/Sub2009/"));
    QCOMPARE(grid->cell(1, 2), QStringLiteral("          25"));
    QCOMPARE(grid->cell(3, 4).size(), 14);
    QCOMPARE(m_player.events, QStringList({"beep", "beep", "beep"}));
    QVERIFY(prompt.shown.isEmpty());
    // The next backup of the day gets the next serial.
    TF_DsSave again(m_fixture->dirs, prompt);
    // A second backup on the same day raises the serial from v000 to v001.
    again.btnStartClick();
    QVERIFY(QFileInfo::exists(m_fixture->dirs.backupDir()
                              + QString(name).replace(QStringLiteral("v000"), QStringLiteral("v001"))));
}

void TestBackupDialogs::backupFailureGivesItsNumberedMessage()
{
    const QString name = QStringLiteral("FB%1Bv000.CC9").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // A directory, with a child, at the hidden ".<name>.part" path blocks creating the archive,
    // which gives error code 1.
    QVERIFY(QDir().mkpath(m_fixture->dirs.backupDir() + u'.' + name + QStringLiteral(".part/x")));
    PresetPrompt prompt;
    TF_DsSave dialog(m_fixture->dirs, prompt);
    QString box;
    captureBox(&box);
    dialog.btnStartClick();
    QCOMPARE(box, QStringLiteral("Fehler bei der Datensicherung.\nFehlercode = 1 [Fehler beim Anlegen der "
                                 "Sicherungsdatei]"));
    // The failed run leaves no final archive behind.
    QVERIFY(!QFileInfo::exists(m_fixture->dirs.backupDir() + name));
}

void TestBackupDialogs::missingDirectoryKeepsTheDialogOpen()
{
    // The backup directory is pointed at a plain file, so the directory check fails before
    // anything is written.
    m_fixture->write(QStringLiteral("Datei"), "no directory");
    m_fixture->dirs.setBackupDir(m_fixture->root() + QStringLiteral("Datei/"));
    PresetPrompt prompt;
    TF_DsSave dialog(m_fixture->dirs, prompt);
    dialog.show();
    dialog.btnStartClick();
    QCOMPARE(prompt.shown, QStringList{"! Sicherungsverzeichnis ist nicht vorhanden!"});
    // The dialog stays open with Start enabled, so the user can correct the path and try again.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->isEnabled());
}

void TestBackupDialogs::emptyKindClosesWithoutMessage()
{
    // Removing every auxiliary directory leaves kind 1 with nothing to save.
    for (const QString &dir : m_fixture->dirs.backupScopeDirs(app::BackupScope::Auxiliary))
        QVERIFY(QDir(dir).removeRecursively());
    PresetPrompt prompt;
    TF_DsSave dialog(m_fixture->dirs, prompt);
    dialog.prepare(1, 0, QString());
    dialog.show();
    dialog.btnStartClick();
    QVERIFY(!dialog.isVisible());
    QVERIFY(prompt.shown.isEmpty());
    // Nothing to save means no beep, no prompt and no archive file.
    QVERIFY(m_player.events.isEmpty());
    QVERIFY(QDir(m_fixture->dirs.backupDir()).isEmpty());
}

void TestBackupDialogs::vaultBacksUpAndSaysTheTransferIsMissing()
{
    PresetPrompt prompt;
    TF_DsSave dialog(m_fixture->dirs, prompt);
    // With 2 as the second argument the title reads "Tresorsicherung an", and the run ends with
    // the notice that the vault transfer is unavailable.
    dialog.prepare(0, 2, QString());
    QString box;
    captureBox(&box);
    dialog.btnStartClick();
    QCOMPARE(box, QStringLiteral("Die Sicherung liegt im Sicherungsverzeichnis.\nDie Übertragung in den Tresor ist "
                                 "noch nicht verfügbar."));
    QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("Tresorsicherung an  [FB")));
    // The archive is still written to the backup directory, as exactly one file.
    QCOMPARE(QDir(m_fixture->dirs.backupDir()).entryList(QDir::Files).size(), 1);
}

void TestBackupDialogs::pathEditsCheckAndOfferToSave()
{
    const QString before = m_fixture->dirs.backupDir();
    // Two yes answers: one for the new-directory question and one for saving the paths.
    PresetPrompt prompt({true, true});
    {
        TF_DsSave dialog(m_fixture->dirs, prompt);
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edSicherungspfad"));
        QCOMPARE(edit->text(), before);
        edit->setText(QStringLiteral("nirgends"));
        // The path check runs on editingFinished, which is emitted by hand here.
        emit edit->editingFinished();
        QCOMPARE(edit->text(), before); // refused: the previous path stays
        QVERIFY(prompt.shown.last().startsWith(QStringLiteral("! Laufwerk n ist nicht vorhanden")));

        const QString chosen = m_fixture->root() + QStringLiteral("Sicherungen");
        edit->setText(chosen);
        emit edit->editingFinished();
        // An accepted path gains a trailing slash and goes straight into the shared dirs.
        QCOMPARE(edit->text(), chosen + u'/');
        QCOMPARE(m_fixture->dirs.backupDir(), chosen + u'/');
        QVERIFY(prompt.shown.last().startsWith(QStringLiteral("? Das Verzeichnis\n") + chosen));
        // By the time the dialog is rejected and destroyed at the end of this scope, it has asked
        // whether to save the paths.
        dialog.reject();
    }
    QCOMPARE(prompt.shown.last(), QStringLiteral("? Sollen die Sicherungspfade gespeichert werden?"));
    // Answering yes writes the new backup directory as the paths file's second line.
    QCOMPARE(fx::readFile(m_fixture->dirs.pathsFile()).split('\n').value(1).trimmed(),
             (m_fixture->root() + QStringLiteral("Sicherungen/")).toUtf8());
}

void TestBackupDialogs::restoreListsRestoresAndReports()
{
    // Three Movement archives and one Auxiliary archive; the Auxiliary one has an H in its name
    // and does not appear in this list.
    backUp(app::BackupScope::Movement, QDate(2006, 1, 30));
    const QString newest = backUp(app::BackupScope::Movement, QDate(2006, 1, 31));
    backUp(app::BackupScope::Auxiliary);
    const QString older = backUp(app::BackupScope::Movement, QDate(2006, 1, 29));
    QFile version(older);
    // Overwriting four bytes at offset 6 sets the 29 Jan archive's version to 0125, unlike the
    // 0126 of the others, so the normal list leaves it out.
    QVERIFY(version.open(QIODevice::ReadWrite) && version.seek(6) && version.write("0125") == 4);
    version.close();
    // A copy whose serial has four digits appears in neither the normal list nor the service-mode
    // list.
    QVERIFY(QFile::copy(newest, m_fixture->dirs.backupDir() + QStringLiteral("FB20060131Bv1000.CC9")));
    // Emptying Personal lets the later count of 3 prove that the restore brought the rows back.
    fx::exec(m_fixture->dirs.dataDir(), QStringLiteral("DELETE FROM Personal"));

    PresetPrompt prompt({true});
    // Records the close and reopen calls the restore makes around replacing the files.
    test::CountingStore store;
    TF_DsRest dialog(m_fixture->dirs, prompt, &store);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Restauration aus Backup"));
    // Newest first; selecting a row fills the description and comment from that archive's header.
    QCOMPARE(column(dialog.selectionGrid(), 0), QStringList({"FB20060131Bv000.CC9", "FB20060130Bv000.CC9"}));
    QCOMPARE(dialog.selectionGrid()->cell(0, 1), QStringLiteral("0126"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edBeschreibung"))->text(),
             QStringLiteral("Sicherung vom 31.01.2006"));
    QCOMPARE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmKommentar"))->toPlainText(),
             QStringLiteral("Kommentar 31.01."));
    dialog.selectionGrid()->setCurrentCell(1, 0);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edBeschreibung"))->text(),
             QStringLiteral("Sicherung vom 30.01.2006"));
    // The version test is off in service mode.
    app::appState().startup.serviceMode = true;
    // In service mode the 0125 archive is listed too, giving three rows; listing again afterwards
    // restores the two-row list before Start.
    dialog.list();
    QCOMPARE(dialog.selectionGrid()->rowCount(), 3);
    app::appState().startup.serviceMode = false;
    dialog.list();

    QString box;
    captureBox(&box);
    // Start acts on the current row, the 31 Jan archive, after a yes to the question, which is
    // asked with No preset.
    dialog.btnStartClick();
    QCOMPARE(prompt.shown, QStringList{QStringLiteral("? Die Daten vom 31.01.2006 ersetzen die heutigen Daten. Alle "
                                                      "Änderungen seit dieser Sicherung gehen verloren. "
                                                      "Wiederherstellen?")});
    QCOMPARE(prompt.presets, QList{app::UserPrompt::Preset::No});
    // Before replacing anything, the restore saves today's data as an automatic backup, and the
    // report names that archive.
    const QString undo = QStringLiteral("FB%1Bv000.CC9").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QCOMPARE(box, QStringLiteral("4 Dateien restauriert\nDie Daten vor der Wiederherstellung liegen in der Sicherung ")
                      + undo + u'.');
    QVERIFY(readArchiveHeader(m_fixture->dirs.backupDir() + undo)->automatic);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Restauration aus Backup [FB20060131Bv000.CC9]"));
    // Four file rows read OK; the fifth row ends the restore.
    QCOMPARE(column(dialog.restoreGrid(), 4).mid(0, 4), QStringList({"OK", "OK", "OK", "OK"}));
    QCOMPARE(dialog.restoreGrid()->cell(4, 1), QStringLiteral("Wiederherstellung beendet"));
    QCOMPARE(store.calls, QStringList({"close", "reopen"}));
    QCOMPARE(fx::column(m_fixture->dirs.dataDir(), QStringLiteral("SELECT count(*) FROM Personal")), QVariantList{3});
    QVERIFY(!dialog.isVisible());
}

void TestBackupDialogs::restoreOfNothingFailsWithCodeOne()
{
    PresetPrompt prompt;
    TF_DsRest dialog(m_fixture->dirs, prompt, nullptr);
    dialog.show();
    // Even with no archives the list keeps one empty row, and Start on it fails to open an
    // archive, giving code 1.
    QCOMPARE(dialog.selectionGrid()->rowCount(), 1);
    QCOMPARE(dialog.selectionGrid()->cell(0, 0), QString());
    QString box;
    captureBox(&box);
    dialog.btnStartClick();
    QCOMPARE(box, QStringLiteral("Fehler bei der Datenrestauration.\nFehlercode = 1 [Fehler beim Öffnen der "
                                 "Sicherungsdatei]"));
    // Salvage stays disabled when no archive could be opened.
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("btnSalvage"))->isEnabled());
}

void TestBackupDialogs::restoreRefusedWhileAnotherCopyIsConnected()
{
    PresetPrompt prompt;
    // mayOpen allows a restore with no session at all and with only this process's own
    // SessionMarker.
    QVERIFY(TF_DsRest::mayOpen(m_fixture->dirs, prompt));
    const db::SessionMarker ownSession(m_fixture->dirs.dataDir());
    QVERIFY(TF_DsRest::mayOpen(m_fixture->dirs, prompt));
    QProcess otherCopy;
    // SESSION_HOLDER is a helper program started on the same data directory; the test waits for
    // its first output before checking, then mayOpen refuses with a notice.
    otherCopy.start(QStringLiteral(SESSION_HOLDER), {m_fixture->dirs.dataDir()});
    QVERIFY(otherCopy.waitForReadyRead(10000));
    QVERIFY(!TF_DsRest::mayOpen(m_fixture->dirs, prompt));
    QCOMPARE(prompt.shown, QStringList{QStringLiteral("! Es sind noch andere Benutzer mit Ihren Datenbanken "
                                                      "verbunden!\nZur Wiederherstellung von Daten müssen alle "
                                                      "anderen Benutzer\nTekvora beenden!")});
    // Killed and waited for, so the process is gone before the fixture is removed.
    otherCopy.kill();
    otherCopy.waitForFinished();
}

void TestBackupDialogs::salvageCopiesTheReadableFilesIntoANewFolder()
{
    const QString archive = backUp(app::BackupScope::Movement);
    QByteArray bytes = fx::readFile(archive);
    // Flipping the low bit of the third-to-last byte breaks the last block, which makes
    // Version.Dat the damaged entry.
    bytes[bytes.size() - 3] = char(bytes.at(bytes.size() - 3) ^ 0x01); // the checksum of the last block
    fx::writeTextFile(archive, bytes);
    // Snapshots every live directory of the Complete scope, each mapped to its files, to show that
    // salvage leaves them untouched.
    const auto clientFiles = [this] {
        QMap<QString, QMap<QString, QByteArray>> files;
        for (const QString &dir : m_fixture->dirs.backupScopeDirs(app::BackupScope::Complete))
            files.insert(dir, BackupFixture::files(dir));
        return files;
    };
    const QMap<QString, QMap<QString, QByteArray>> live = clientFiles();
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.filePath(QStringLiteral("Rettung"));

    PresetPrompt prompt;
    TF_DsRest dialog(m_fixture->dirs, prompt, nullptr);
    // Replaces the folder dialog: the callback writes the target with a trailing slash and returns
    // true, as for a confirmed choice.
    dialog.setDirectoryChooser([&folder](QString &dir) {
        dir = folder + u'/';
        return true;
    });
    dialog.show();
    auto *salvage = dialog.findChild<QPushButton *>(QStringLiteral("btnSalvage"));
    QCOMPARE(salvage->text(), QStringLiteral("Lesbare Dateien retten"));
    QVERIFY(salvage->isEnabled());
    QString box;
    captureBox(&box);
    salvage->click();
    QCOMPARE(box, QStringLiteral("3 Dateien gerettet nach ") + folder
                      + QStringLiteral("/\n\nBeschädigt und nicht gerettet:\nData0001/Version.Dat\n\nDie heutigen "
                                       "Daten wurden nicht verändert."));
    // Only the three readable files are written, under their paths relative to the data root.
    QCOMPARE(BackupFixture::files(folder).keys(),
             QStringList({"Data0001/Sub2009/notiz.txt", "Data0001/Tekvora.sqlite", "Data0001/data.lck"}));
    QCOMPARE(clientFiles(), live);
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(dialog.isVisible()); // the user may still restore or close
}

void TestBackupDialogs::deleteMarksWithKeysAndDeletes()
{
    backUp(app::BackupScope::Auxiliary, QDate(2006, 1, 31));
    backUp(app::BackupScope::Auxiliary, QDate(2006, 1, 29));
    // The 30 Jan archive gets version 0125, yet the delete list still shows it; this list is
    // sorted oldest first, unlike the restore list.
    const QString older = backUp(app::BackupScope::Auxiliary, QDate(2006, 1, 30));
    QFile version(older);
    QVERIFY(version.open(QIODevice::ReadWrite) && version.seek(6) && version.write("0125") == 4);
    version.close();

    // The first delete question is answered no and the second yes.
    PresetPrompt prompt({false, true});
    TF_DsDelete dialog(m_fixture->dirs, prompt);
    dialog.setKind(1);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sicherungen löschen Backup"));
    BackupGrid *grid = dialog.selectionGrid();
    QCOMPARE(column(grid, 0), QStringList({"FB20060129Hv000.CC9", "FB20060130Hv000.CC9", "FB20060131Hv000.CC9"}));
    QCOMPARE(grid->cell(1, 1), QStringLiteral("0125")); // any version may be deleted
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Return); // marks the first, moves on
    QTest::keyClick(grid, Qt::Key_Space);  // marks the second, moves on
    QTest::keyClick(grid, Qt::Key_J);      // marks the last and stays
    QCOMPARE(grid->currentRow(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_N); // clears the second
    QTest::keyClick(grid, Qt::Key_X); // consumed, nothing happens
    QCOMPARE(column(grid, 4), QStringList({"Löschen", "", "Löschen"}));
    // A double click toggles a row's mark: the first clears the mark on the last row, the second
    // sets it again.
    emit grid->cellDoubleClicked(2, 0);
    QCOMPARE(grid->cell(2, 4), QString());
    emit grid->cellDoubleClicked(2, 0);

    const QString question = QStringLiteral("? Diese Sicherungen werden endgültig gelöscht:\nFB20060129Hv000.CC9\n"
                                            "FB20060131Hv000.CC9\nLöschen?");
    dialog.btnDeleteClick(); // "Nein": nothing goes, the marks stay
    QCOMPARE(prompt.shown, QStringList{question});
    QCOMPARE(prompt.presets, QList{app::UserPrompt::Preset::No});
    QCOMPARE(column(grid, 4), QStringList({"Löschen", "", "Löschen"}));
    QCOMPARE(QDir(m_fixture->dirs.backupDir()).entryList(QDir::Files).size(), 3);
    QVERIFY(dialog.isVisible());

    // On the second try, answered yes, marked rows become "Gelöscht", their files are removed, an
    // info lists them and the dialog closes.
    dialog.btnDeleteClick();
    QCOMPARE(column(grid, 4), QStringList({"Gelöscht", "", "Gelöscht"}));
    QCOMPARE(QDir(m_fixture->dirs.backupDir()).entryList(QDir::Files), QStringList{"FB20060130Hv000.CC9"});
    QCOMPARE(prompt.shown, QStringList({question, question,
                                        QStringLiteral("i Gelöscht:\nFB20060129Hv000.CC9\nFB20060131Hv000.CC9")}));
    QVERIFY(!dialog.isVisible());
}

void TestBackupDialogs::menuRestoreReopensTheStore()
{
    backUp(app::BackupScope::Movement);
    fx::exec(m_fixture->dirs.dataDir(), QStringLiteral("DELETE FROM Personal"));
    // The main window's restore works on the app's named connection, so it is opened here and
    // closed after the scope.
    QVERIFY(db::openDatabase(db::kConnectionName, m_fixture->dirs.dataDir()).ok());
    app::AppState &state = app::appState();
    state.dirs = m_fixture->dirs;
    {
        PresetPrompt prompt({true});
        app::TF_Tekvora window(state, prompt);
        QCOMPARE(window.findChild<QMenu *>(QStringLiteral("mnuDatensicherung"))->title(),
                 QStringLiteral("Daten&sicherung"));
        QVERIFY(window.findChild<QAction *>(QStringLiteral("mnuDatensichern")));
        QVERIFY(window.findChild<QAction *>(QStringLiteral("mnuSicherungsdatenlöschen")));
        QString box;
        // Handles the restore dialog that the menu action opens modally: it arms the box capture
        // and presses Start, which the window's prompt answers yes.
        test::whenModal<TF_DsRest>([&box](TF_DsRest *dialog) {
            captureBox(&box);
            dialog->btnStartClick();
        });
        window.findChild<QAction *>(QStringLiteral("mnuDatenwiederherstellen"))->trigger();
        QVERIFY2(box.startsWith(QStringLiteral("4 Dateien restauriert\n")), qPrintable(box));
        // Counting through the app connection after the menu returns shows 3 rows, so the
        // connection sees the restored data.
        QSqlQuery count(db::database());
        QVERIFY(count.exec(QStringLiteral("SELECT count(*) FROM Personal")) && count.next());
        QCOMPARE(count.value(0).toInt(), 3);
    }
    db::closeDatabase();
}

QTEST_MAIN(TestBackupDialogs)
#include "TestBackupDialogs.moc"
