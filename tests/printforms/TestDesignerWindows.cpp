/*
 * Drives the print-form management dialog TF_Formedit and the designer window TF_Repgen through
 * real widgets, synthetic mouse events and key clicks. Before every slot, init creates a temporary
 * folder, client directories and a fresh database; cleanup closes the database and deletes the
 * folder afterwards, so no slot sees another's forms. The designer helper opens a FormDesign and
 * wraps it in a shown window. Every slot passes a PresetPrompt, and assertions on its shown list
 * pin the exact wording users see. Widgets are reached by object name through findChild.
 */
#include "app/ClientDirs.h"
#include "db/Database.h"
#include "printforms/FormDesign.h"
#include "printforms/ui/DesignControl.h"
#include "printforms/ui/DesignPage.h"
#include "printforms/ui/TF_Formedit.h"
#include "printforms/ui/TF_Repgen.h"
#include "support/PresetPrompt.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// Registered so app::Choice can be a column in closingAsksToSaveChanges_data.
Q_DECLARE_METATYPE(tekvora::app::Choice)

using namespace tekvora;

namespace {

// Builds the event with both local and global positions and delivers it synchronously through
// sendEvent, so the control's handler has already run when the call returns; for moves, button is
// NoButton while buttons holds the pressed left button, as in a real drag.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QString titleOf(int formId)
{
    QSqlQuery query(db::database());
    query.prepare("SELECT Q_Comment FROM QrFrmDef WHERE QF_ID = ?");
    query.addBindValue(formId);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
}

} // namespace

/// The management dialog and the designer window driven as a user would.
class TestDesignerWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void managementNewEditDelete();
    void managementImport();
    void designerMouse();
    void designerKeysAndList();
    void designerSavesAndUndoes();
    void closingAsksToSaveChanges_data();
    void closingAsksToSaveChanges();
    void brokenDefinitionsOpen_data();
    void brokenDefinitionsOpen();

private:
    // Returns nullptr when FormDesign::open fails; the same prompt goes to both the design and the
    // window, and each slot declares it before the window so it outlives the window.
    std::unique_ptr<printforms::TF_Repgen> designer(int formType, const QString &path, test::PresetPrompt &prompt);

    // Recreated in each init, so each slot works in its own temporary folder.
    std::unique_ptr<QTemporaryDir> m_root;
    app::ClientDirs m_dirs;
};

void TestDesignerWindows::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // Settings go to a subfolder of the same temporary root, so cleanup removes them too.
    m_dirs = app::ClientDirs(m_root->path() + "/", 1, m_root->path() + "/settings");
    // The data and print-form folders must exist before createDatabase runs and before any
    // definition file is written.
    QVERIFY(QDir().mkpath(m_dirs.dataDir()));
    QVERIFY(QDir().mkpath(m_dirs.printFormDir()));
    QVERIFY(db::createDatabase(db::kConnectionName, m_dirs.dataDir()).ok());
}

void TestDesignerWindows::cleanup()
{
    // The database is closed before the temporary folder is removed, so no connection still holds
    // files in it while they are deleted.
    db::closeDatabase();
    m_root.reset();
}

std::unique_ptr<printforms::TF_Repgen> TestDesignerWindows::designer(int formType, const QString &path,
                                                                     test::PresetPrompt &prompt)
{
    auto design = printforms::FormDesign::open(formType, "Test", path, {db::database(), m_dirs, {}}, prompt);
    if (!design)
        return nullptr;
    auto window = std::make_unique<printforms::TF_Repgen>(std::move(design).value(), m_dirs, prompt);
    window->show();
    return window;
}

void TestDesignerWindows::managementNewEditDelete()
{
    test::PresetPrompt prompt({true});
    printforms::TF_Formedit dialog(db::database(), m_dirs, prompt);
    QList<std::tuple<int, QString, QString>> opened;
    // Replacing the opener records what Edit would open instead of starting a designer window.
    dialog.setDesignerOpener([&](int type, const QString &title, const QString &path) {
        opened.append({type, title, path});
    });
    dialog.show();
    // The dialog must be the active window before key clicks such as F10 reach its grid.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.selectType(20000);
    QCOMPARE(dialog.currentType(), 20000);
    auto *edit = dialog.findChild<QPushButton *>("btnEdit");
    QVERIFY(!edit->isEnabled());
    QFile file(m_dirs.printFormDir() + "ORM20001.QFD");
    QVERIFY(file.open(QIODevice::WriteOnly)); // a file without a row takes its number
    file.close();

    // With 20001 taken, New picks 20002, selects it, enables Edit and names the definition file
    // after the number.
    dialog.findChild<QPushButton *>("btnNew")->click();
    QCOMPARE(dialog.currentForm(), 20002);
    QVERIFY(edit->isEnabled());
    QCOMPARE(dialog.findChild<QLabel *>("lblFileName")->text(), QStringLiteral("ORM20002.QFD"));
    auto *grid = dialog.findChild<QTableView *>("gridForms");
    QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "Personal A4", Qt::EditRole));
    QCOMPARE(titleOf(20002), QString()); // posted only by "Übernehmen"
    // F10 posts the pending edit to the database.
    QTest::keyClick(grid, Qt::Key_F10);
    QCOMPARE(titleOf(20002), QStringLiteral("Personal A4"));

    // Edit hands the form type, the title and the full definition path to the opener.
    edit->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(std::get<0>(opened.first()), 20000);
    QCOMPARE(std::get<1>(opened.first()), QStringLiteral("Personal A4"));
    QCOMPARE(std::get<2>(opened.first()), m_dirs.printFormDir() + "ORM20002.QFD");

    // Copying the head is refused for this form and only shows a message; Delete then asks, and
    // the recorded presets hold just No.
    dialog.findChild<QPushButton *>("btnHeadCopy")->click();
    dialog.findChild<QPushButton *>("btnDelete")->click();
    QCOMPARE(prompt.shown, (QStringList{"! Funktion ist für dieses Formular nicht erlaubt!", "? Datensatz löschen?"}));
    QCOMPARE(prompt.presets, QList<app::UserPrompt::Preset>{app::UserPrompt::Preset::No});
    // After the deletion the row is gone, nothing is selected and Edit is disabled again.
    QCOMPARE(titleOf(20002), QStringLiteral("<none>"));
    QCOMPARE(dialog.currentForm(), 0);
    QVERIFY(!edit->isEnabled());
}

void TestDesignerWindows::managementImport()
{
    QTemporaryDir source;
    // The source folder holds one definition whose FRMTITLE line supplies the title written to the
    // database on import.
    QFile file(source.filePath("ORM15007.QFD"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("FRMTITLE:Aus der Zentrale\r\n");
    file.close();

    test::PresetPrompt prompt({true, false});
    printforms::TF_Formedit dialog(db::database(), m_dirs, prompt);
    // The chooser replaces the directory dialog; it fills in the source folder with a trailing
    // slash and returns true to go ahead.
    dialog.setDirectoryChooser([&](QString &dir) {
        dir = source.path() + "/";
        return true;
    });
    dialog.show();
    dialog.selectType(15000);
    dialog.findChild<QPushButton *>("btnImport")->click();
    // Three prompts come in order: a warning asking whether to go on, the count of imported
    // layouts, and whether existing form names should be replaced.
    QCOMPARE(prompt.shown,
             (QStringList{"? Vorhandene Formular-Layouts werden beim Import möglicherweise ersetzt!\r"
                          "Möchten Sie den Import trotzdem durchführen?",
                          "i Es wurden 1 Layouts importiert!", "? Sollen vorhandene Formularnamen ersetzt werden?"}));
    // The imported form keeps the number from its file name, 15007, and becomes the current form.
    QCOMPARE(titleOf(15007), QStringLiteral("Aus der Zentrale"));
    QCOMPARE(dialog.currentForm(), 15007);
}

void TestDesignerWindows::designerMouse()
{
    test::PresetPrompt prompt;
    auto window = designer(45000, m_dirs.printFormDir() + "ORM45001.QFD", prompt);
    QVERIFY(window);
    // No file exists at the path yet, so the built-in definition opens and the user is told a new
    // one will be created.
    QCOMPARE(prompt.shown, QStringList{"i Neue Formulardefinition wird erzeugt!"});
    printforms::FormDesign &design = window->design();
    const int row = design.report().indexOf("QRLabelTitel");
    printforms::DesignControl *control = window->page()->control(row);
    QVERIFY(control);
    const int left = design.element(row).left;
    // Setting the raster through the property system reaches the spin box without naming its
    // class.
    window->findChild<QWidget *>("spRaster")->setProperty("value", 4);

    // Pressed in the middle and moved 3, then 5 pixels to the right.
    const QPoint grab(control->width() / 2, control->height() / 2);
    sendMouse(control, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(design.selectedRow(), row);
    // Three pixels stay below the raster step of 4, so the element does not move; five pixels
    // reach the next multiple, (left + 5) / 4 * 4.
    sendMouse(control, QEvent::MouseMove, grab + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(design.element(row).left, left);
    sendMouse(control, QEvent::MouseMove, grab + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(design.element(row).left, (left + 5) / 4 * 4);
    // After each move, the control's x, the model's left and the "edLinks" field must agree.
    QCOMPARE(control->x(), design.element(row).left);
    QCOMPARE(window->findChild<QLineEdit *>("edLinks")->text(), QString::number(design.element(row).left));
    sendMouse(control, QEvent::MouseButtonRelease, grab + QPoint(5, 0), Qt::LeftButton, Qt::NoButton);
    // Releasing keeps the selection, and the element list's current row follows the selected
    // element.
    QCOMPARE(design.selectedRow(), row);
    QCOMPARE(window->findChild<QTableView *>("gridElements")->currentIndex().row(), row);
}

void TestDesignerWindows::designerKeysAndList()
{
    test::PresetPrompt prompt;
    // An empty path opens the built-in definition with no file behind it.
    auto window = designer(45000, {}, prompt);
    printforms::FormDesign &design = window->design();
    const int row = design.report().indexOf("QRLabelTitel");
    auto *list = window->findChild<QTableView *>("gridElements");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    // Clicking the current cell gives the list focus and selection, so the arrow keys below are
    // sent to the list and act on that element.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->currentIndex()).center());
    const int left = design.element(row).left;
    const int width = design.element(row).width;
    // Ctrl with an arrow moves by one pixel; Shift with an arrow resizes by one.
    QTest::keyClick(list, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(design.element(row).left, left + 1);
    QTest::keyClick(list, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(design.element(row).width, width - 1);

    // Space switches "Aktiv" of an element, never of a band.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->model()->index(row, 1).data().toString(), QStringLiteral("Nein"));
    // A disabled element's control is hidden on the page.
    QVERIFY(!window->page()->control(row)->isVisible());
    const int band = design.bandRow(row);
    list->setCurrentIndex(list->model()->index(band, 0));
    QTest::keyClick(list, Qt::Key_Space);
    // The band stays "Ja" after Space, and its name cell is drawn in red.
    QCOMPARE(list->model()->index(band, 1).data().toString(), QStringLiteral("Ja"));
    QCOMPARE(list->model()->index(band, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

void TestDesignerWindows::designerSavesAndUndoes()
{
    const QString path = m_dirs.printFormDir() + "ORM45001.QFD";
    test::PresetPrompt prompt;
    auto window = designer(45000, path, prompt);
    // "12,5 mm" becomes 48 pixels and is shown back as "12,63 mm", the rounded pixel value rather
    // than the typed text.
    window->findChild<QLineEdit *>("edRandLinks")->setText("12,5 mm");
    window->findChild<QPushButton *>("btnMarginsOk")->click();
    QCOMPARE(window->findChild<QLineEdit *>("edRandLinks")->text(), QStringLiteral("12,63 mm"));
    QCOMPARE(window->design().marginLeft(), 48);
    QVERIFY(window->findChild<QPushButton *>("btnUndo")->isEnabled());
    // The status bar names the saved file with native separators.
    window->findChild<QPushButton *>("btnSave")->click();
    QVERIFY(QFile::exists(path));
    QCOMPARE(window->findChild<QStatusBar *>("StatusBar")->currentMessage(),
             "Druckformular gespeichert: " + QDir::toNativeSeparators(path));

    // The window must be active for the Ctrl+Z shortcut to reach it.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Saving leaves the undo step in place; Ctrl+Z brings back the built-in left margin of 15,00
    // mm and disables Undo, because the margin change was the only step.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->findChild<QLineEdit *>("edRandLinks")->text(), QStringLiteral("15,00 mm"));
    QVERIFY(!window->findChild<QPushButton *>("btnUndo")->isEnabled());
}

void TestDesignerWindows::closingAsksToSaveChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<app::Choice>("choice");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::addRow("unchanged: no question") << false << app::Choice::Cancel << false << true;
    QTest::addRow("Ja saves and closes") << true << app::Choice::Yes << true << true;
    QTest::addRow("Nein closes without saving") << true << app::Choice::No << false << true;
    QTest::addRow("Abbrechen stays open") << true << app::Choice::Cancel << false << false;
}

void TestDesignerWindows::closingAsksToSaveChanges()
{
    QFETCH(bool, changed);
    QFETCH(app::Choice, choice);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    const QString path = m_dirs.printFormDir() + "ORM45001.QFD";
    test::PresetPrompt prompt;
    auto window = designer(45000, path, prompt);
    QVERIFY(window);
    // Clearing drops the new-definition notice so only prompts from closing are compared; the
    // queued choice answers the save question.
    prompt.shown.clear();
    prompt.choices.enqueue(choice);
    if (changed) {
        window->findChild<QLineEdit *>("edRandLinks")->setText("12,5 mm");
        window->findChild<QPushButton *>("btnMarginsOk")->click();
    }
    window->findChild<QPushButton *>("btnClose")->click();
    // Without changes closing asks nothing and no file appears, since the definition was never
    // saved; Ja writes the file before closing, Nein closes without it, and Abbrechen keeps the
    // window visible.
    QCOMPARE(prompt.shown, changed ? QStringList{"? Änderungen speichern?"} : QStringList());
    QCOMPARE(QFile::exists(path), saved);
    QCOMPARE(window->isVisible(), !closed);
}

void TestDesignerWindows::brokenDefinitionsOpen_data()
{
    QTest::addColumn<QByteArray>("content");

    // Non-text bytes, zeros among them, with no line structure.
    QByteArray binary(20000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 256);
    QTest::addRow("binary") << binary;
    // Values at and past the limits of int, a float far beyond any page length, and negative
    // sizes.
    QTest::addRow("huge and negative numbers")
        << QByteArray("FormBorderleft=2147483647\nFormBordertop=-2147483648\nFORMPAPERLEN=1e308\n"
                      "OPTIONS:PRINDEX=99999999999;OBINFIRST=-3\nDetailBand1\nHeight=-50\nWidth=2147483647\n"
                      "----\nQRDBTextBLZ\nFontSize=2147483647\nFrameLineWidth=2147483647\nDrawTop=true\n"
                      "Left=-2147483648\nWidth=2147483647\n");
    // Lines far longer than any real entry.
    QTest::addRow("lines of 100000 characters")
        << "QRLabelTitel\r\nCaption=" + QByteArray(100000, 'A') + "\r\nFontName=" + QByteArray(100000, 'B') + "\r\n";
}

void TestDesignerWindows::brokenDefinitionsOpen()
{
    QFETCH(QByteArray, content);

    const QString path = m_dirs.printFormDir() + "ORM45001.QFD";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    test::PresetPrompt prompt;
    auto window = designer(45000, path, prompt);
    QVERIFY(window);
    printforms::FormDesign &design = window->design();
    QVERIFY(design.printableWidth() > 0);
    // Each element with a control is dragged 40 pixels left and down, released, and widened once
    // with Shift+Right, so editing is exercised on whatever the broken file produced.
    for (int row = 0; row < design.rowCount(); ++row) {
        if (printforms::DesignControl *control = window->page()->control(row)) {
            const QPoint grab(control->width() / 2, control->height() / 2);
            sendMouse(control, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
            sendMouse(control, QEvent::MouseMove, grab + QPoint(-40, 40), Qt::NoButton, Qt::LeftButton);
            sendMouse(control, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
            QTest::keyClick(window.get(), Qt::Key_Right, Qt::ShiftModifier);
        }
    }
    // Lets queued updates from the drags and keys run before saving.
    QApplication::processEvents();
    window->findChild<QPushButton *>("btnSave")->click();
    // Saving must succeed without any message, and the saved file must open again.
    QCOMPARE(prompt.shown, QStringList());
    test::PresetPrompt reopened;
    QVERIFY(designer(45000, path, reopened));
}

QTEST_MAIN(TestDesignerWindows)
#include "TestDesignerWindows.moc"
