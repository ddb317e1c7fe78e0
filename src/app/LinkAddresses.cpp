/*
 * Turns an address typed by the user into a mailto or web link paired with the text shown when
 * opening it fails; a blank address gives an empty link rather than a failure.
 */
#include "app/LinkAddresses.h"

#include "app/AppTexts.h"

namespace tekvora::app {

Result<LinkAddress> mailLink(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return LinkAddress{};
    // Only the presence of "@" is checked.
    if (!trimmed.contains(QLatin1Char('@')))
        return failure(texts::mailAddressInvalid);
    const QString url = trimmed.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)
                            ? trimmed
                            : QStringLiteral("mailto:") + trimmed;
    return LinkAddress{url, texts::mailFailed};
}

LinkAddress webLink(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    const bool hasScheme = trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                           || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return {hasScheme ? trimmed : QStringLiteral("http://") + trimmed, texts::websiteFailed};
}

} // namespace tekvora::app
