/*
 * Opens mail and web links through the desktop and shows the link's own failure text when the
 * desktop cannot open them.
 */
#include "app/ui/LinkOpening.h"

#include "app/LinkAddresses.h"
#include "app/ui/MessageDialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace tekvora::app {

namespace {

void openLink(const LinkAddress &link)
{
    // An empty URL opens nothing and shows nothing.
    if (link.url.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl(link.url, QUrl::TolerantMode)))
        showError(link.failureText);
}

} // namespace

void sendMail(const QString &address)
{
    // An address that mailLink refuses shows its error text instead of opening anything.
    const Result<LinkAddress> link = mailLink(address);
    if (!link)
        showError(link.errorText());
    else
        openLink(link.value());
}

void openWebSite(const QString &address)
{
    openLink(webLink(address));
}

} // namespace tekvora::app
