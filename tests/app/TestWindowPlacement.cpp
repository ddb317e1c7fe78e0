/*
 * Tests the window placement helpers on two offscreen screens that draw a frame around each
 * window. setFrameRect and frameRect work on the outer frame, and a requested frame is moved or
 * shrunk onto the screen it belongs to. placeRelativeToMainWindow derives a dialog's frame from
 * the main window's frame plus offsets. keepPlacement stores a dialog's frame through a
 * FormStorage and restores it later; placeAt keeps a window at a point fully on a screen. Each
 * case checks the result both before showing and after the frame is drawn.
 */
#include "app/ui/FormStorage.h"
#include "app/ui/WindowPlacement.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace tekvora::app;

// Runs on two screens side by side (tests/data/offscreen/two-screens.json): "Left", 1024 x 800 at the origin,
// and "Right", 1280 x 1024 right of it; the platform draws a frame around every window.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keptOnItsScreen_data();
    void keptOnItsScreen();
    void offsetsFromTheMainWindowsFrame_data();
    void offsetsFromTheMainWindowsFrame();
    void keptPlacementComesBackAsLeft();
    void messageAtAPointStaysWhole();
};

void TestWindowPlacement::initTestCase()
{
    // Every case below assumes this two-screen layout.
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void TestWindowPlacement::keptOnItsScreen_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("expected");
    QTest::addRow("inside the left screen") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    // The bottom edge at 1000 passes the screen's 800, so the window moves up to 800 - 300 = 500
    // and keeps its size.
    QTest::addRow("over the left screen's bottom") << QRect(100, 700, 400, 300) << QRect(100, 500, 400, 300);
    // Too big for the left screen in both directions, so it is shrunk to the whole screen and
    // placed at its origin.
    QTest::addRow("larger than the left screen") << QRect(0, 64, 1100, 900) << QRect(0, 0, 1024, 800);
    // The right edge would be at 1300; the top-left corner is on the left screen, so the frame is
    // kept on that screen, at 1024 - 400 = 624.
    QTest::addRow("over the edge between the screens, corner on the left")
        << QRect(900, 100, 400, 300) << QRect(624, 100, 400, 300);
    // The right screen spans x 1024 to 2304 and y 0 to 1024: 2000 + 600 passes 2304, so x becomes
    // 1704; 900 + 400 passes 1024, so y becomes 624.
    QTest::addRow("over the right screen's right edge") << QRect(2000, 900, 600, 400) << QRect(1704, 624, 600, 400);
    // A frame on no screen is moved onto the first screen at its origin, keeping its size.
    QTest::addRow("off every screen, on the first") << QRect(-500, -400, 300, 200) << QRect(0, 0, 300, 200);
}

void TestWindowPlacement::keptOnItsScreen()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, expected);
    QDialog dialog;
    // Placed before the first show, when no frame has been drawn yet.
    setFrameRect(dialog, wanted);
    QCOMPARE(frameRect(dialog), expected);
    // Once the frame is drawn the window is placed again by its real border: the frame stays where it was put.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QTRY_COMPARE waits for the window system to settle before comparing.
    QTRY_COMPARE(frameRect(dialog), expected);
    // Shows that a frame really was drawn, so the comparison above was not between equal
    // rectangles.
    QVERIFY(dialog.geometry() != dialog.frameGeometry());
}

void TestWindowPlacement::offsetsFromTheMainWindowsFrame_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<MainWindowOffsets>("offsets");
    QTest::addColumn<QRect>("expected");
    // The main window's frame in the first three rows, the size of the left screen.
    const QRect designScreen(0, 0, 1024, 800);
    // 100 right and 75 narrower would end 25 pixels beyond the screen's right edge.
    QTest::addRow("posting dialog fits the 1024 x 800 screen")
        << designScreen << MainWindowOffsets{100, 64, -75, -100} << QRect(75, 64, 949, 700);
    // 50 + (1024 - 50) ends exactly at the right edge, so no move is needed: (50, 100, 974, 600).
    QTest::addRow("scanner dialog") << designScreen << MainWindowOffsets{50, 100, -50, -200}
                                    << QRect(50, 100, 974, 600);
    // kOverMainWindow gives a dialog 32 pixels below the main frame's top, 32 pixels shorter, and
    // equal in width.
    QTest::addRow("over the main window") << designScreen << kOverMainWindow << QRect(0, 32, 1024, 768);
    // Offsets apply on whichever screen the main window is on: (1100 + 100, 50 + 64, 1100 - 75,
    // 900 - 100) fits inside the right screen.
    QTest::addRow("main window on the right screen")
        << QRect(1100, 50, 1100, 900) << MainWindowOffsets{100, 64, -75, -100} << QRect(1200, 114, 1025, 800);
    // The raw frame is (50, 164, 949, 900); it is moved up to y 0 and, still being taller than
    // 800, shrunk to 800.
    QTest::addRow("too high for the screen: moved up, then shrunk")
        << QRect(0, 100, 1024, 700) << MainWindowOffsets{50, 64, -75, 200} << QRect(50, 0, 949, 800);
}

void TestWindowPlacement::offsetsFromTheMainWindowsFrame()
{
    QFETCH(QRect, mainFrame);
    QFETCH(MainWindowOffsets, offsets);
    QFETCH(QRect, expected);
    QMainWindow main;
    // Named like the program's main window, so the placement helper can find it as the reference
    // window.
    main.setObjectName(QStringLiteral("TF_Tekvora"));
    setFrameRect(main, mainFrame);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The main frame has to be in place before offsets are taken from it.
    QTRY_COMPARE(frameRect(main), mainFrame);

    // Parented to the main window, which is the frame the offsets are measured from.
    QDialog dialog(&main);
    placeRelativeToMainWindow(dialog, offsets);
    // The frame is computed at once, before the dialog is shown.
    QCOMPARE(frameRect(dialog), expected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(frameRect(dialog), expected);
}

void TestWindowPlacement::keptPlacementComesBackAsLeft()
{
    QTemporaryDir dir;
    // The storage writes INI group "Test" into this file.
    const FormStorage storage(dir.filePath(QStringLiteral("TV9001.ini")), QStringLiteral("Test"));
    // This frame lies entirely on the right screen.
    const QRect left(1300, 200, 500, 400);
    {
        QDialog dialog;
        // Registered before the first show, so the dialog restores any stored placement and stores
        // its frame when closed.
        keepPlacement(dialog, storage, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        setFrameRect(dialog, left);
        QTRY_COMPARE(frameRect(dialog), left);
        // Accepting closes the dialog, which writes the current frame.
        dialog.accept();
    }
    QSettings settings(dir.filePath(QStringLiteral("TV9001.ini")), QSettings::IniFormat);
    // The stored values are those of the outer frame.
    QCOMPARE(settings.value(QStringLiteral("Test/Left")).toInt(), 1300);
    QCOMPARE(settings.value(QStringLiteral("Test/Height")).toInt(), 400);

    QDialog again;
    keepPlacement(again, storage, {});
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The new dialog comes back at the stored frame on the right screen.
    QTRY_COMPARE(frameRect(again), left);
}

void TestWindowPlacement::messageAtAPointStaysWhole()
{
    const QRect leftScreen = QGuiApplication::screens().at(0)->availableGeometry();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Wirklich löschen?"),
                    QMessageBox::Yes | QMessageBox::No);
    // The requested point lies near the bottom-right corner of the left screen, where a box placed
    // with its top-left corner there would not fit.
    placeAt(box, QPoint(1000, 780));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The box is pulled back until its whole frame lies within the left screen's available area.
    QTRY_VERIFY(leftScreen.contains(frameRect(box)));
}

QTEST_MAIN(TestWindowPlacement)
#include "TestWindowPlacement.moc"
