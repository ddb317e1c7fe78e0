/*
 * A modal dialog offering one string from a list: a labelled combo box with OK and Cancel. The
 * static choose builds the dialog, places it when a coordinate is given, runs it, and returns the
 * combo's text if the dialog was accepted.
 */
#include "masterdata/ui/TFSelStringFromList.h"

#include "app/ui/DialogButtons.h"
#include "app/ui/WindowPlacement.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QVBoxLayout>

namespace tekvora::masterdata {

QString TFSelStringFromList::choose(int left, int top, const QString &caption, const QString &prompt,
                                    const QStringList &strings, QWidget *parent)
{
    TFSelStringFromList dialog(caption, prompt, strings, parent);
    // If both coordinates are 0, Qt places the dialog itself. A missing coordinate is taken from
    // the centred position. For example, with left=300, top=0, a 240x120 dialog and a surrounding
    // centre of (640,400), the dialog goes to (300,340).
    if (left != 0 || top != 0) {
        // The dialog's real size must be known before its width and height are used for centring.
        dialog.adjustSize();
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect around = parent   ? app::frameRect(*parent->window())
                             : screen ? screen->availableGeometry()
                                      : QRect();
        const QPoint centred = around.center() - QPoint(dialog.width() / 2, dialog.height() / 2);
        app::placeAt(dialog, QPoint(left != 0 ? left : centred.x(), top != 0 ? top : centred.y()));
    }
    // An accepted dialog with an empty list also yields an empty string, because currentText has
    // no item to return.
    return dialog.exec() == QDialog::Accepted ? dialog.currentString() : QString();
}

TFSelStringFromList::TFSelStringFromList(const QString &caption, const QString &prompt, const QStringList &strings,
                                         QWidget *parent)
    : QDialog(parent), m_list(new QComboBox(this))
{
    setObjectName(QStringLiteral("TFSelStringFromList"));
    setWindowTitle(caption);

    auto *label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("lblPrompt"));
    m_list->setObjectName(QStringLiteral("cbStrings"));
    m_list->addItems(strings);
    m_list->setMinimumWidth(220);
    // Alt plus the label's mnemonic puts the focus into the combo box.
    label->setBuddy(m_list);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(app::makeOkCancelButtons(*this));
    // The dialog's size follows its contents, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFSelStringFromList::currentString() const
{
    return m_list->currentText();
}

} // namespace tekvora::masterdata
