/*
 * Wraps Qt's directory dialog so that a chosen path always ends in a slash and a cancel leaves the
 * caller's path untouched.
 */
#include "app/ui/ChooseDirectory.h"

#include "app/AppTexts.h"
#include "app/PathUtils.h"

#include <QDir>
#include <QFileDialog>

namespace tekvora::app {

bool chooseDirectory(QString &path, const QString &fallback, QWidget *parent, const QString &caption)
{
    // An empty path is checked explicitly, because QDir("") names the working directory, which
    // exists.
    const QString start = QDir(path).exists() && !path.isEmpty() ? path : fallback;
    const QString chosen =
        QFileDialog::getExistingDirectory(parent, caption.isEmpty() ? texts::chooseDirectoryCaption : caption, start);
    if (chosen.isEmpty())
        return false;
    path = withSlash(chosen);
    return true;
}

} // namespace tekvora::app
