/*
 * Shows one manual page in a dialog: a text browser loads the file at `pagePath`, or shows a
 * plain-text notice naming that path when no such file exists, above a single Close button. The
 * caption follows the loaded page's document title. The default size of 760 × 640 is set before
 * the placement under section "Handbuch" of the settings file is applied.
 */
#include "app/ui/ManualViewer.h"

#include "app/AppTexts.h"
#include "app/ui/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tekvora::app {

ManualViewer::ManualViewer(const QString &pagePath, const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("ManualViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::manualCaption);
    m_browser->setObjectName(QStringLiteral("ManualBrowser"));
    m_browser->setOpenExternalLinks(true);
    if (QFileInfo(pagePath).isFile())
        m_browser->setSource(QUrl::fromLocalFile(pagePath));
    else
        m_browser->setPlainText(texts::manualPageMissing(pagePath));
    // Connected only after the first setSource, so that load's title is missed here and set just
    // below; an empty title leaves the plain caption.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(texts::manualCaption + QStringLiteral(" – ") + m_browser->documentTitle()); });
    if (!m_browser->documentTitle().isEmpty())
        setWindowTitle(texts::manualCaption + QStringLiteral(" – ") + m_browser->documentTitle());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(texts::closeButton);
    // Close and Esc both end in close(), which, with WA_DeleteOnClose, also frees the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    resize(760, 640);
    keepPlacement(*this, FormStorage(settingsFile, QStringLiteral("Handbuch")));
}

} // namespace tekvora::app
