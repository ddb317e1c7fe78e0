/*
 * Qt tests for the main window TF_Tekvora. They cover its caption, how its placement is kept in
 * the client's settings file and restored from it, and how it falls back when that file is broken
 * or marked for reset. They also check that its toolbar buttons, menu entries and start-hint
 * buttons open the expected dialogs and refresh the views. Each test starts from a fresh AppState
 * whose root and settings directories lie in a new temporary directory. A PresetPrompt stands in
 * for every message box: it records each text it is shown and gives the answers it was built with.
 * Tests that need the store create it under the test connection and close it only after the window
 * has been destroyed.
 */
#include "app/AppState.h"
#include "db/Database.h"
#include "db/TableCreation.h"
#include "stats/ui/StatsGrid.h"
#include "stats/ui/StatsPanel.h"
#include "stats/ui/StatsTableModel.h"
#include "app/ui/TF_Tekvora.h"
#include "app/ui/WindowPlacement.h"
#include "db/ImportTemplateFiles.h"
#include "imex/ui/TF_ExecImport.h"
#include "masterdata/ui/TF_SelRB.h"
#include "support/ModalDialog.h"
#include "support/PresetPrompt.h"
#include "TestDataDir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using tekvora::test::PresetPrompt;

// Every slot builds its own window, so no test depends on what another left behind.
class TestTF_Tekvora : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void captionAndFirstPlacement();
    void clientNameFromTheReader();
    void demoSaysSoInTheCaption();
    void placementIsKept();
    void pendingResetForgetsThePlacement();
    void brokenSettingsFile_data();
    void brokenSettingsFile();
    void postingShowsInTheViews_data();
    void postingShowsInTheViews();
    void vaultEntries();
    void printFormsEntry();
    void exportEntriesOpenTheSqlViewer_data();
    void exportEntriesOpenTheSqlViewer();
    void importEntriesChooseAndRun();
    void printButtonsPrintTheShownView_data();
    void printButtonsPrintTheShownView();
    void commandsHaveTheirOwnIcons();
    void newClientIsShownTheWay_data();
    void newClientIsShownTheWay();

private:
    void writeSettings(const QByteArray &content);
    // Recreated by init() before each test, so each test gets its own empty root and settings
    // directory.
    std::unique_ptr<QTemporaryDir> m_temp;
    // Reset in init(); tests change its startup fields before building a window, which reads them
    // on construction.
    app::AppState m_state;
};

void TestTF_Tekvora::init()
{
    // Replacing the pointer deletes the previous test's temporary directory along with everything
    // in it.
    m_temp = std::make_unique<QTemporaryDir>();
    m_state = app::AppState{};
    // This text appears verbatim in every caption compared below.
    m_state.startup.programVersion = QStringLiteral("v1.31 [036]");
    // Client number 1 is shown in the caption as "Mandant 0001".
    m_state.dirs = app::ClientDirs(m_temp->path() + "/root", 1, m_temp->path() + "/cfg");
    // The settings directory must exist before writeSettings() or a window can create the settings
    // file in it.
    QVERIFY(QDir().mkpath(m_state.dirs.settingsDir()));
}

// Puts raw bytes into the client's settings file before a window is built, so the constructor
// reads them as its placement.
void TestTF_Tekvora::writeSettings(const QByteArray &content)
{
    QFile file(m_state.dirs.settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestTF_Tekvora::captionAndFirstPlacement()
{
    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    QCOMPARE(window.objectName(), QStringLiteral("TF_Tekvora"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tekvora  v1.31 [036]      Zeiterfassung mit Barcode-Scanner     "
                                                  "( Mandant 0001 : Defaultmandant )"));
    // With no stored placement the window takes 1024 x 800 at the origin.
    QCOMPARE(window.geometry(), QRect(0, 0, 1024, 800));
    // Constructing the window must not raise any message.
    QCOMPARE(prompt.shown, QStringList());
    // Without a store to look into, no hint sends anyone to set the client up.
    QVERIFY(window.findChild<QWidget *>("StartHint")->isHidden());
}

void TestTF_Tekvora::clientNameFromTheReader()
{
    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    // Starts empty, so the reader at first reports no stored name.
    std::optional<QString> stored;
    // The reader is consulted on each refresh; while it returns no value, the caption keeps the
    // default client name.
    window.setClientNameReader([&] { return stored; });
    QVERIFY(window.windowTitle().endsWith("( Mandant 0001 : Defaultmandant )"));
    stored = QStringLiteral("Gebäudereinigung Süd");
    // The new name reaches the caption and is also written back into the startup state, as the
    // next check shows.
    window.refreshCaption();
    QVERIFY(window.windowTitle().endsWith("( Mandant 0001 : Gebäudereinigung Süd )"));
    QCOMPARE(m_state.startup.clientName, QStringLiteral("Gebäudereinigung Süd"));
    // A name that is present but empty is different from no value: it replaces the default and
    // leaves the name part of the caption blank.
    stored = QString();
    window.refreshCaption();
    QVERIFY(window.windowTitle().endsWith("( Mandant 0001 :  )"));
}

void TestTF_Tekvora::demoSaysSoInTheCaption()
{
    m_state.startup.demo = true;
    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    // No refreshCaption() call follows, so setting the reader already rebuilds the caption.
    window.setClientNameReader([] { return QStringLiteral("Musterreinigung GmbH"); });
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Demo – Tekvora  v1.31 [036]      Zeiterfassung mit Barcode-Scanner     "
                            "( Mandant 0001 : Musterreinigung GmbH )"));
}

void TestTF_Tekvora::placementIsKept()
{
    PresetPrompt prompt;
    {
        app::TF_Tekvora window(m_state, prompt);
        window.show();
        // Set while the window is shown, so this is the placement that close() stores.
        window.setGeometry(40, 30, 900, 700);
        // Closing writes the placement; the inner block then destroys the window before the file
        // is read back.
        window.close();
    }
    QSettings settings(m_state.dirs.settingsFile(), QSettings::IniFormat);
    // The placement lives in group "Tekvora" of the INI file.
    QCOMPARE(settings.value("Tekvora/Width").toInt(), 900);
    app::TF_Tekvora again(m_state, prompt);
    // A second window on the same settings file comes back at exactly the stored frame.
    QCOMPARE(again.geometry(), QRect(40, 30, 900, 700));
}

void TestTF_Tekvora::pendingResetForgetsThePlacement()
{
    // A valid stored placement that would apply if the marker below were absent.
    writeSettings("[Tekvora]\nLeft=40\nTop=30\nWidth=900\nHeight=700\n");
    // While this marker file is present, the constructor ignores the stored placement.
    QFile marker(m_state.dirs.settingsDirFile("DELTVF90.DSF"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    QCOMPARE(window.geometry(), QRect(0, 0, 1024, 800));
    // Both the settings file and the marker are deleted, so the reset happens only once.
    QVERIFY(!QFile::exists(m_state.dirs.settingsFile()));
    QVERIFY(!marker.exists());
}

void TestTF_Tekvora::brokenSettingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // Arbitrary bytes from the test data directory, not an INI file at all.
    QFile binary(TEKVORA_TEST_DATA "/app/binary.bin");
    QVERIFY(binary.open(QIODevice::ReadOnly));
    QTest::addRow("binary") << binary.readAll();
    // A non-numeric left edge, a negative width and an oversized height all have to be rejected.
    QTest::addRow("nonsense values") << QByteArray("[Tekvora]\nLeft=abc\nTop=1\nWidth=-5\nHeight=99999999\n");
    // Well-formed values that describe an unusable 1 x 1 window.
    QTest::addRow("tiny window") << QByteArray("[Tekvora]\nLeft=0\nTop=0\nWidth=1\nHeight=1\n");
}

void TestTF_Tekvora::brokenSettingsFile()
{
    QFETCH(QByteArray, content);
    writeSettings(content);
    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    // Every broken case falls back to the default placement without showing a prompt.
    QCOMPARE(window.geometry(), QRect(0, 0, 1024, 800));
}

void TestTF_Tekvora::postingShowsInTheViews_data()
{
    QTest::addColumn<QString>("entry");
    // The toolbar button and the menu entry are expected to behave the same way.
    QTest::addRow("toolbar") << "btnScannerdatenverbuchen";
    QTest::addRow("menu") << "mnuScannerdatenverbuchen";
}

void TestTF_Tekvora::postingShowsInTheViews()
{
    QFETCH(QString, entry);
    // The posting dialog works on the scan directory, so it must exist.
    QVERIFY(QDir().mkpath(m_state.dirs.scanDir()));
    QVERIFY(db::createDatabase(db::kConnectionName, m_temp->filePath("data")).ok());
    // The table is created only when the fresh store does not already contain it.
    if (!db::database().tables().contains("Scanimp", Qt::CaseInsensitive))
        QVERIFY(db::createScanimpTable(db::database()).ok());
    // One raw visit of today, as the scan processing leaves it.
    const QString now = QDateTime(QDate::currentDate(), QTime(8, 0)).toString("yyyy-MM-dd hh:mm:ss");
    QSqlQuery insert(db::database());
    // The visit's date and times are bound below so that it falls on today.
    insert.prepare("INSERT INTO Scanimp (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID,"
                   " SC_TourType, SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_CalcMode, SC_State)"
                   " VALUES (1, 1, 1, 0, 0, 11, 0, 9, ?, ?, ?, 1.0, 0, 1)");
    insert.addBindValue(QDate::currentDate().toString("yyyy-MM-dd"));
    insert.addBindValue(now);
    insert.addBindValue(now);
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    {
        PresetPrompt prompt;
        app::TF_Tekvora window(m_state, prompt);
        // The grid model is taken before posting and kept, to show that this same model is
        // refreshed afterwards.
        const stats::StatsTableModel *sites = window.statsPanel()->grid(stats::StatsView::Sites)->model();
        QCOMPARE(sites->rowCount(), 0);
        bool opened = false;
        // trigger() runs the modal dialog's own event loop and does not return until the dialog
        // closes; a zero-delay timer lets this lambda run inside that loop and drive the dialog.
        QTimer::singleShot(0, this, [&opened] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = dialog->objectName() == "TF_ScanImp";
            // Checking first and then posting is the order the dialog's buttons are pressed in
            // here.
            dialog->findChild<QPushButton *>("btnCheck")->click();
            dialog->findChild<QPushButton *>("btnPost")->click();
            // Rejecting only closes the dialog; the posting has already happened.
            dialog->reject();
        });
        window.findChild<QAction *>(entry)->trigger();
        QVERIFY(opened);
        // The prompt records each message with a leading marker character before its text; the
        // joined list is printed if the check fails.
        QVERIFY2(prompt.shown.contains("i Datenübernahme beendet"), qPrintable(prompt.shown.join('|')));
        // After the dialog closes, the window reloads the view, which now shows the posted visit.
        QCOMPARE(sites->rowCount(), 1);
    }
    // Runs after the window has gone out of scope, so nothing uses the connection any more.
    db::closeDatabase();
}

void TestTF_Tekvora::vaultEntries()
{
    QVERIFY(db::createDatabase(db::kConnectionName, m_temp->filePath("data")).ok());
    {
        PresetPrompt prompt;
        app::TF_Tekvora window(m_state, prompt);
        QString opened;
        QTimer::singleShot(0, this, [&opened] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Only the dialog's name is recorded; rejecting it leaves the store untouched apart
            // from what opening it did.
            opened = dialog->objectName();
            dialog->reject();
        });
        window.findChild<QAction *>("mnuFtp-Zugängeeinrichten")->trigger();
        QCOMPARE(opened, QStringLiteral("TF_EditFtpDef"));
        // Opening the dialog is enough to leave the FtpDef table in the store.
        QVERIFY(db::database().tables().contains("FtpDef", Qt::CaseInsensitive));

        // No remote-maintenance program in the root.
        window.findChild<QAction *>("mnuFernservicestarten")->trigger();
        // The only message shown is the error naming the absolute path of the program the entry
        // tried to start.
        QCOMPARE(prompt.shown,
                 QStringList{"! Fehler beim Aufruf von \n" + QDir(m_state.dirs.root()).absoluteFilePath("Gast.exe")});
    }
    db::closeDatabase();
}

void TestTF_Tekvora::exportEntriesOpenTheSqlViewer_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addRow("toolbar") << "btnDatenexportieren";
    QTest::addRow("menu") << "mnuDatenexportieren";
}

void TestTF_Tekvora::exportEntriesOpenTheSqlViewer()
{
    QFETCH(QString, entry);
    QVERIFY(db::createDatabase(db::kConnectionName, m_temp->filePath("data")).ok());
    {
        PresetPrompt prompt;
        app::TF_Tekvora window(m_state, prompt);
        QString opened;
        // The callback is handed the modal QDialog that the trigger below opens; it records the
        // dialog's name and title and closes it.
        test::whenModal<QDialog>([&opened](QDialog *dialog) {
            opened = dialog->objectName() + u' ' + dialog->windowTitle();
            dialog->reject();
        });
        window.findChild<QAction *>(entry)->trigger();
        // The toolbar button and the menu entry open the same viewer.
        QCOMPARE(opened, "TF_SqlView SQL-Viewer");
    }
    db::closeDatabase();
}

void TestTF_Tekvora::importEntriesChooseAndRun()
{
    QVERIFY(db::createDatabase(db::kConnectionName, m_temp->filePath("data")).ok());
    QVERIFY(QDir().mkpath(m_state.dirs.imexDir()));
    // Writes each import template into the import directory, giving the import choice something to
    // run.
    for (const db::ImportTemplateFile &file : db::importTemplateFiles()) {
        QFile written(m_state.dirs.imexDir() + file.name);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file.content);
    }
    {
        PresetPrompt prompt({false, true}); // no backup first, then take the rows found
        app::TF_Tekvora window(m_state, prompt);
        // The settings menu is looked up by object name, and its title keeps the accelerator
        // marker.
        QCOMPARE(window.findChild<QMenu *>("mnuEinstellungen")->title(), "&Einstellungen");
        QStringList items;
        // The handler for the run dialog is registered only after the choice is accepted, so it
        // waits for the dialog opened next.
        test::whenModal<masterdata::TF_SelRB>([&items](masterdata::TF_SelRB *choice) {
            items << choice->findChild<QGroupBox *>("RadioGroup")->title();
            for (const QRadioButton *button : choice->findChildren<QRadioButton *>())
                items << button->text();
            choice->accept();
            // accept() is deferred by a zero-delay timer so the run dialog first enters its own
            // event loop before it is closed.
            test::whenModal<imex::TF_ExecImport>(
                [](imex::TF_ExecImport *run) { QTimer::singleShot(0, run, [run] { run->accept(); }); });
        });
        window.findChild<QAction *>("mnuTätigkeitenimportieren")->trigger();
        // The group title comes first, then the radio buttons in the order findChildren() lists
        // them.
        QCOMPARE(items, QStringList({"Funktion wählen", "Leistungs-Import ausführen", "Import definieren",
                                     "Importpfad festlegen"}));
        // The first prompt is the backup question; the first preset answer, false, declines it,
        // and the import goes on.
        QCOMPARE(prompt.shown.first(), "? Sie sollten vor dem Datenimport eine Datensicherung vornehmen!\r"
                                       "Möchten Sie jetzt die Daten sichern?");
        QSqlQuery imported(db::database());
        QVERIFY(imported.exec("select count(*) from Taetig") && imported.next());
        // Three rows are in Taetig once the run dialog has been accepted.
        QCOMPARE(imported.value(0).toInt(), 3);
    }
    db::closeDatabase();
}

void TestTF_Tekvora::printFormsEntry()
{
    QVERIFY(db::createDatabase(db::kConnectionName, m_temp->filePath("data")).ok());
    {
        PresetPrompt prompt;
        app::TF_Tekvora window(m_state, prompt);
        // Shown, so both frames are real and the offset below is measured between drawn windows.
        window.show();
        QString opened;
        QPoint offset;
        test::whenModal<QDialog>([&](QDialog *dialog) {
            opened = dialog->objectName();
            // The offset is measured between the outer frames, not between client areas.
            offset = app::frameRect(*dialog).topLeft() - app::frameRect(window).topLeft();
            dialog->reject();
        });
        window.findChild<QAction *>("mnuDruckformulare")->trigger();
        QCOMPARE(opened, QStringLiteral("TF_Formedit"));
        // The forms dialog opens 32 pixels below the main window's frame and at the same left
        // edge.
        QCOMPARE(offset, QPoint(0, 32));
    }
    db::closeDatabase();
}

void TestTF_Tekvora::printButtonsPrintTheShownView_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("preview");
    // The plain print passes false as the preview flag and the preview button passes true.
    QTest::addRow("Drucken") << "btnDrucken" << false;
    QTest::addRow("Druckvorschau") << "btnDruckvorschau" << true;
}

void TestTF_Tekvora::printButtonsPrintTheShownView()
{
    QFETCH(QString, button);
    QFETCH(bool, preview);

    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    // Selects the third tab, the view that the print buttons act on.
    window.statsPanel()->tabs()->setCurrentIndex(2);
    QList<int> groups;
    QList<bool> previews;
    window.setPrintDialogs({[&](int group) {
                                groups << group;
                                return group;
                            },
                            [] { return 0; }, [](const QStringList &, const QString &) { return QString(); },
                            [&](int, bool shown, const QVariantMap &) { previews << shown; }});
    auto *action = window.findChild<QAction *>(button);
    QVERIFY(action);
    // The tooltip is the object name without its "btn" prefix, e.g. "Drucken" for "btnDrucken".
    QCOMPARE(action->toolTip(), button.mid(3));
    action->trigger();
    // The shown tab leads to group 93000 being asked for exactly once.
    QCOMPARE(groups, QList<int>{93000});
    // One print run, with the preview flag chosen by the button.
    QCOMPARE(previews, QList<bool>{preview});
}

void TestTF_Tekvora::commandsHaveTheirOwnIcons()
{
    PresetPrompt prompt;
    app::TF_Tekvora window(m_state, prompt);
    // Every toolbar button tells its target apart at a glance; the menu shows the same pictures.
    QHash<QString, QString> commandOfIcon;
    // Separators are part of the toolbar's action list and are skipped, since they carry no icon.
    const QList<QAction *> buttons = window.findChild<QToolBar *>("ToolBar1")->actions();
    for (const QAction *button : buttons) {
        if (button->isSeparator())
            continue;
        const QString name = button->icon().name();
        // Every button needs a named theme icon; the button's name is printed on failure.
        QVERIFY2(!name.isEmpty(), qPrintable(button->objectName()));
        // A second button with the same icon name fails and names both buttons.
        QVERIFY2(!commandOfIcon.contains(name),
                 qPrintable(button->objectName() + " and " + commandOfIcon.value(name) + " share " + name));
        commandOfIcon.insert(name, button->objectName());
    }
    // Every menu under the menu bar is checked, submenus included.
    for (const QMenu *menu : window.menuBar()->findChildren<QMenu *>()) {
        for (const QAction *item : menu->actions()) {
            // Menu items may share an icon, but none may be without one.
            if (!item->isSeparator())
                QVERIFY2(!item->icon().name().isEmpty(), qPrintable(item->objectName()));
        }
    }
    // The scanner menu entry shows the same picture as the scanner toolbar button.
    QCOMPARE(window.findChild<QAction *>("mnuScannerauslesen")->icon().name(),
             window.findChild<QAction *>("btnScannereinlesen")->icon().name());
}

void TestTF_Tekvora::newClientIsShownTheWay_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("window");
    // Each row pairs a button in the start hint with the object name of the window it has to open.
    QTest::addRow("sites") << "hintbtnObjektebearbeiten"
                           << "TF_Objekt";
    QTest::addRow("staff") << "hintbtnMitarbeiterbearbeiten"
                           << "TF_Personal";
    QTest::addRow("scanner") << "hintbtnScannereinlesen"
                             << "TF_Scanner";
}

void TestTF_Tekvora::newClientIsShownTheWay()
{
    QFETCH(QString, step);
    QFETCH(QString, window);
    // The scanner step works on the scan directory, so it must exist.
    QVERIFY(QDir().mkpath(m_state.dirs.scanDir()));
    // A fresh store without any staff, which makes the hint appear.
    QVERIFY(db::createDatabase(db::kConnectionName, m_temp->filePath("data")).ok());
    {
        PresetPrompt prompt;
        app::TF_Tekvora mainWindow(m_state, prompt);
        mainWindow.show();
        const QWidget *hint = mainWindow.findChild<QWidget *>("StartHint");
        // The hint is visible once the window is shown; it is hidden when no store was opened, as
        // in captionAndFirstPlacement.
        QVERIFY(hint->isVisible());
        // Exactly three steps are offered.
        QCOMPARE(hint->findChildren<QToolButton *>().size(), 3);

        // The step opens its window; the staff member entered there ends the hint.
        QString opened;
        // Runs inside the opened window's event loop: it records the window, adds a staff row
        // while the window is open, then closes it.
        QTimer::singleShot(0, this, [&opened] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            opened = dialog->objectName();
            // A bare INSERT, without any other columns, is enough for the hint to count a staff
            // member.
            QVERIFY(
                QSqlQuery(db::database()).exec("INSERT INTO Personal (P_ID, P_Nr, P_Name1) VALUES (1, 101, 'Becker')"));
            dialog->close();
        });
        hint->findChild<QToolButton *>(step)->click();
        QCOMPARE(opened, window);
        // After the step's window closes, the hint checks the store again and hides because staff
        // now exist.
        QVERIFY(hint->isHidden());
    }
    // Closed after the window is destroyed, because the window uses the store until then.
    db::closeDatabase();
}

QTEST_MAIN(TestTF_Tekvora)
#include "TestTF_Tekvora.moc"
