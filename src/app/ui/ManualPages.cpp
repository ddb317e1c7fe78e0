/*
 * Opens manual pages through the desktop when that works, otherwise in the program's own viewer,
 * and builds the Info buttons that open them.
 */
#include "app/ui/ManualPages.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/ui/ManualViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace tekvora::app {

void openManualPage(const QString &pagePath, QWidget *parent)
{
    openManualPage(pagePath, parent, &QDesktopServices::openUrl);
}

void openManualPage(const QString &pagePath, QWidget *parent, const std::function<bool(const QUrl &)> &desktop)
{
    // A page that is not a file skips the desktop, so the viewer can show its note.
    if (QFileInfo(pagePath).isFile() && desktop(QUrl::fromLocalFile(pagePath)))
        return;
    auto *viewer = new ManualViewer(pagePath, appState().dirs.settingsFile(), parent);
    viewer->show();
}

QPushButton *makeInfoButton(const QString &pagePath, QWidget *parent)
{
    auto *button = new QPushButton(texts::infoButton, parent);
    button->setObjectName(QStringLiteral("btnInfo"));
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, button,
                     [pagePath, button] { openManualPage(pagePath, button->window()); });
    return button;
}

} // namespace tekvora::app
