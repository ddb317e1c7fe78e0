/*
 * Builds every message box of the program through runBox, which takes caption and icon from the
 * Kind, adds the program's own buttons with fixed object names, and runs the box modally. The
 * public functions differ only in the sound played first and the buttons offered; the Quietly
 * variants play no sound. showSoundMessage plays a numbered sound file for as long as its box is
 * open, falling back to the usual sound when that file can't be used.
 */
#include "app/ui/MessageDialogs.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ui/SoundPlayer.h"
#include "app/ui/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tekvora::app {

namespace {

enum class Kind { Question, Information, Error };

QString captionOf(Kind kind)
{
    switch (kind) {
    case Kind::Question:
        return texts::confirmCaption;
    case Kind::Information:
        return texts::informationCaption;
    case Kind::Error:
        return texts::errorCaption;
    }
    // Reached only for a value outside the enum; the box then has no caption.
    return {};
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Question:
        return QMessageBox::Question;
    case Kind::Information:
        return QMessageBox::Information;
    case Kind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

/// Shows the box modally; of a question, the button that ended it.
Choice runBox(Kind kind, const QString &text, QWidget *parent, const QPoint *topLeft = nullptr,
              UserPrompt::Preset preset = UserPrompt::Preset::Yes, bool offerCancel = false)
{
    // The text is copied before the '\r' replacement because the parameter is const. With no
    // parent the box goes over the active window, which may itself be null when no window of the
    // program is active.
    QMessageBox box(iconOf(kind), captionOf(kind), QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                    QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageDialog"));
    QPushButton *yes = nullptr;
    QPushButton *cancel = nullptr;
    if (kind == Kind::Question) {
        yes = box.addButton(texts::yesButton, QMessageBox::YesRole);
        QPushButton *no = box.addButton(texts::noButton, QMessageBox::NoRole);
        yes->setObjectName(QStringLiteral("btnJa"));
        no->setObjectName(QStringLiteral("btnNein"));
        // The preset picks the default button, the one Enter presses.
        box.setDefaultButton(preset == UserPrompt::Preset::Yes ? yes : no);
        if (offerCancel) {
            cancel = box.addButton(texts::cancelButton, QMessageBox::RejectRole);
            cancel->setObjectName(QStringLiteral("btnAbbrechen"));
        }
        // Esc gives "Abbrechen" when it is offered and "Nein" otherwise, so Esc can never answer
        // "Ja".
        box.setEscapeButton(cancel ? cancel : no);
    } else {
        box.addButton(QMessageBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    }
    if (topLeft)
        placeAt(box, *topLeft);
    box.exec();
    // Closing with Esc counts as clicking the escape button, so askYesNoCancel with Esc returns
    // Choice::Cancel. Information and error boxes have no `yes` and return No, which their callers
    // ignore.
    if (yes && box.clickedButton() == yes)
        return Choice::Yes;
    return cancel && box.clickedButton() == cancel ? Choice::Cancel : Choice::No;
}

} // namespace

bool askYesNo(const QString &text, QWidget *parent, UserPrompt::Preset preset)
{
    playWarningSound();
    // "Nein" and Esc both give false.
    return runBox(Kind::Question, text, parent, nullptr, preset) == Choice::Yes;
}

Choice askYesNoCancel(const QString &text, QWidget *parent)
{
    playWarningSound();
    return runBox(Kind::Question, text, parent, nullptr, UserPrompt::Preset::Yes, true);
}

bool askYesNoAt(const QString &text, const QPoint &topLeft, QWidget *parent, UserPrompt::Preset preset)
{
    playWarningSound();
    return runBox(Kind::Question, text, parent, &topLeft, preset) == Choice::Yes;
}

void showInformation(const QString &text, QWidget *parent)
{
    playWarningSound();
    runBox(Kind::Information, text, parent);
}

void showInformationQuietly(const QString &text, QWidget *parent)
{
    runBox(Kind::Information, text, parent);
}

void showError(const QString &text, QWidget *parent)
{
    playErrorSound();
    runBox(Kind::Error, text, parent);
}

void showErrorQuietly(const QString &text, QWidget *parent)
{
    runBox(Kind::Error, text, parent);
}

void showSoundMessage(bool isError, const QString &text, int soundNumber, QWidget *parent)
{
    // The file is chosen by its number in the client's directories; when sound files are off or
    // the file is missing, the ordinary warning or error sound plays instead.
    const QString file = appState().dirs.soundFile(soundNumber);
    if (!soundFileUsable(file)) {
        isError ? showError(text, parent) : showInformation(text, parent);
        return;
    }
    soundPlayer().startFile(file);
    runBox(isError ? Kind::Error : Kind::Information, text, parent);
    // Stopped after the box has closed, so the file plays only while the user reads.
    soundPlayer().stopFile();
}

} // namespace tekvora::app
