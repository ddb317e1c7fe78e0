/*
 * Tests the message-box helpers, sound playback, DialogPrompt, confirmOrCancel, placement next to
 * the main window and Qt's German button texts. init installs RecordingPlayer as the sound player
 * and cleanup removes it, so any sound a helper makes lands in the player's events list instead of
 * playing. Modal boxes block the calling test, so answerNextBox first queues a zero-delay timer.
 * The timer fires inside the box's own event loop, copies the box's appearance and the sounds
 * heard so far into a SeenBox, then clicks the named button. Comparing the snapshot with the final
 * events list separates sounds made before or during the box from those made after it closed.
 */
#include "app/AppState.h"
#include "app/ui/DialogPrompt.h"
#include "app/ui/MessageDialogs.h"
#include "app/ui/QtTranslations.h"
#include "app/ui/SoundPlayer.h"
#include "app/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace tekvora::app;

namespace {

/// Records what would have sounded, and what the open box looked like at the time.
class RecordingPlayer : public SoundPlayer
{
public:
    void beep() override { events << QStringLiteral("beep"); }
    // Only the file name is kept, so expectations don't depend on the temporary path.
    void startFile(const QString &path) override { events << QStringLiteral("start ") + QFileInfo(path).fileName(); }
    void stopFile() override { events << QStringLiteral("stop"); }

    // Sounds in the order they were requested.
    QStringList events;
};

/// What a message box showed and which button closed it.
struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint position;
    // Copy of the player's events taken while the box was still open.
    QStringList soundsWhileOpen;
};

/// Answers the next modal message box by clicking the button with the given object name.
void answerNextBox(const QString &button, SeenBox &seen, const RecordingPlayer &player)
{
    // seen and player are captured by reference; callers keep both alive across the blocking call
    // that the timer answers.
    QTimer::singleShot(0, [button, &seen, &player] {
        // QVERIFY inside the lambda returns only from the lambda, so a missing box records a
        // failure without abandoning the click logic elsewhere.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.position = box->pos();
        seen.soundsWhileOpen = player.events;
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        // Buttons are found by object name, such as btnJa, because their visible texts carry &
        // accelerators.
        auto *target = box->findChild<QPushButton *>(button);
        QVERIFY(target);
        target->click();
    });
}

} // namespace

class TestMessageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boxes_data();
    void boxes();
    void askYesNoAtPlacesTheBox();
    void soundMessage_data();
    void soundMessage();
    void playSoundFileBeepsWithoutFile();
    void dialogPromptAnswers();
    void questionWithCancel_data();
    void questionWithCancel();
    void placementFollowsMainWindow();
    void germanQtTexts();

private:
    RecordingPlayer m_player;
    QTemporaryDir m_root;
};

void TestMessageDialogs::init()
{
    m_player.events.clear();
    // Each test starts with an empty log, sound switched on and client directories under m_root,
    // so sound files resolve inside the temporary directory.
    setSoundPlayer(&m_player);
    appState().startup.soundOn = true;
    appState().dirs = ClientDirs(m_root.path(), 1, m_root.path());
}

void TestMessageDialogs::cleanup()
{
    // Unsets the global player so it doesn't keep pointing at this test's player between tests.
    setSoundPlayer(nullptr);
}

void TestMessageDialogs::boxes_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    // beeps says whether one beep must come before the box; result is the expected return value,
    // which only "ask" can make true.
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<bool>("result");

    const QStringList yesNo{"&Ja", "&Nein"};
    const QStringList ok{"OK"};
    QTest::addRow("ask, Ja") << "ask"
                             << "btnJa"
                             << "Bestätigen" << int(QMessageBox::Question) << yesNo << true << true;
    QTest::addRow("ask, Nein") << "ask"
                               << "btnNein"
                               << "Bestätigen" << int(QMessageBox::Question) << yesNo << true << false;
    QTest::addRow("information") << "inform"
                                 << "btnOK"
                                 << "Information" << int(QMessageBox::Information) << ok << true << false;
    QTest::addRow("information quietly") << "informQuietly"
                                         << "btnOK"
                                         << "Information" << int(QMessageBox::Information) << ok << false << false;
    QTest::addRow("error") << "error"
                           << "btnOK"
                           << "Fehler" << int(QMessageBox::Critical) << ok << true << false;
    QTest::addRow("error quietly") << "errorQuietly"
                                   << "btnOK"
                                   << "Fehler" << int(QMessageBox::Critical) << ok << false << false;
}

void TestMessageDialogs::boxes()
{
    QFETCH(QString, function);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(bool, beeps);
    QFETCH(bool, result);

    // The text separates lines with a lone CR, and the box must show LF instead.
    const QString text = QStringLiteral("Erste Zeile\rzweite Zeile");
    SeenBox seen;
    answerNextBox(button, seen, m_player);
    // The other helpers return nothing, so answer stays false, matching their rows.
    bool answer = false;
    if (function == "ask")
        answer = askYesNo(text);
    else if (function == "inform")
        showInformation(text);
    else if (function == "informQuietly")
        showInformationQuietly(text);
    else if (function == "error")
        showError(text);
    else
        showErrorQuietly(text);

    QCOMPARE(answer, result);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, "Erste Zeile\nzweite Zeile");
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, buttons);
    // The sound comes before the box, so it is already there while the box is open.
    QCOMPARE(seen.soundsWhileOpen, beeps ? QStringList{"beep"} : QStringList{});
}

void TestMessageDialogs::askYesNoAtPlacesTheBox()
{
    SeenBox seen;
    answerNextBox("btnJa", seen, m_player);
    // The point passed in is where the box's top-left corner must appear: (40, 30).
    QVERIFY(askYesNoAt("Wirklich?", QPoint(40, 30)));
    QCOMPARE(seen.position, QPoint(40, 30));
}

void TestMessageDialogs::soundMessage_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("isError");
    QTest::addColumn<QStringList>("whileOpen");
    QTest::addColumn<QStringList>("afterwards");
    QTest::addColumn<int>("icon");

    // With sound on and the file present, the file starts before the box opens and stops after it
    // closes; otherwise a single beep replaces it.
    QTest::addRow("file plays while the box is open")
        << true << true << false << QStringList{"start chimes.wav"} << QStringList{"start chimes.wav", "stop"}
        << int(QMessageBox::Information);
    QTest::addRow("error with file") << true << true << true << QStringList{"start chimes.wav"}
                                     << QStringList{"start chimes.wav", "stop"} << int(QMessageBox::Critical);
    QTest::addRow("sounds off: plain sound")
        << false << true << true << QStringList{"beep"} << QStringList{"beep"} << int(QMessageBox::Critical);
    QTest::addRow("file missing: plain sound")
        << true << false << false << QStringList{"beep"} << QStringList{"beep"} << int(QMessageBox::Information);
}

void TestMessageDialogs::soundMessage()
{
    QFETCH(bool, soundOn);
    QFETCH(bool, fileExists);
    QFETCH(bool, isError);
    QFETCH(QStringList, whileOpen);
    QFETCH(QStringList, afterwards);
    QFETCH(int, icon);

    appState().startup.soundOn = soundOn;
    // Sound number 2 maps to a file through soundFile. Removing it first keeps a file from an
    // earlier row from turning a "missing" row into one with a file.
    const QString sound = appState().dirs.soundFile(2);
    QFile::remove(sound);
    if (fileExists) {
        QVERIFY(QDir().mkpath(appState().dirs.soundDir()));
        QFile file(sound);
        // An empty file is enough, because the recording player never decodes it.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SeenBox seen;
    answerNextBox("btnOK", seen, m_player);
    showSoundMessage(isError, "Fertig.", 2);
    QCOMPARE(seen.soundsWhileOpen, whileOpen);
    QCOMPARE(m_player.events, afterwards);
    QCOMPARE(int(seen.icon), icon);
}

void TestMessageDialogs::playSoundFileBeepsWithoutFile()
{
    playSoundFile(m_root.filePath("missing.wav"));
    // A missing file gives three beeps, unlike the single beep of showSoundMessage.
    QCOMPARE(m_player.events, (QStringList{"beep", "beep", "beep"}));

    m_player.events.clear();
    QFile file(m_root.filePath("here.wav"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    playSoundFile(file.fileName());
    QCOMPARE(m_player.events, QStringList{"start here.wav"});

    m_player.events.clear();
    appState().startup.soundOn = false;
    playSoundFile(file.fileName());
    // With sound off, even an existing file gives the same three beeps.
    QCOMPARE(m_player.events, (QStringList{"beep", "beep", "beep"}));
}

void TestMessageDialogs::dialogPromptAnswers()
{
    DialogPrompt prompt;
    // The calls go through the UserPrompt base, so the test covers DialogPrompt's overrides of
    // that interface.
    UserPrompt &asked = prompt;
    SeenBox seen;
    answerNextBox("btnNein", seen, m_player);
    QVERIFY(!asked.confirm("Löschen?"));
    // The same SeenBox is reused, so the second box overwrites what the first recorded.
    answerNextBox("btnOK", seen, m_player);
    asked.error("Kaputt.");
    QCOMPARE(seen.caption, "Fehler");
    QCOMPARE(seen.text, "Kaputt.");
}

void TestMessageDialogs::questionWithCancel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("choice");
    QTest::addRow("Ja") << "btnJa" << int(Choice::Yes);
    QTest::addRow("Nein") << "btnNein" << int(Choice::No);
    QTest::addRow("Abbrechen") << "btnAbbrechen" << int(Choice::Cancel);
    // An empty button stands for pressing Escape, which must count as Cancel.
    QTest::addRow("Esc") << QString() << int(Choice::Cancel);
}

void TestMessageDialogs::questionWithCancel()
{
    QFETCH(QString, button);
    QFETCH(int, choice);
    DialogPrompt prompt;
    SeenBox seen;
    if (button.isEmpty())
        QTimer::singleShot(0, [] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    else
        answerNextBox(button, seen, m_player);
    QCOMPARE(int(confirmOrCancel(prompt, "Änderungen speichern?")), choice);
    // Sorting makes the check independent of the order the platform lays out the buttons; '&'
    // sorts before 'A', which gives the expected order.
    seen.buttons.sort();
    if (!button.isEmpty())
        QCOMPARE(seen.buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

void TestMessageDialogs::placementFollowsMainWindow()
{
    QMainWindow main;
    // The test gives the main window the object name TF_Tekvora and never passes it to
    // placeRelativeToMainWindow.
    main.setObjectName("TF_Tekvora");
    main.setGeometry(100, 120, 800, 600);
    QWidget dialog;
    placeRelativeToMainWindow(dialog, {100, 64, -75, 100});
    QCOMPARE(dialog.pos(), main.pos() + QPoint(100, 64));
    // For {100, 64, -75, 100} on an 800 × 600 main window, the dialog sits at the main position
    // plus (100, 64), and its size is 800 − 75 = 725 by 600 + 100 = 700.
    QCOMPARE(dialog.size(), QSize(725, 700));
}

void TestMessageDialogs::germanQtTexts()
{
    // The test is skipped rather than failed on systems without Qt's German translation files.
    if (!loadQtGermanTranslations())
        QSKIP("Qt's German translations are not installed");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), "Abbrechen");
}

QTEST_MAIN(TestMessageDialogs)
#include "TestMessageDialogs.moc"
