#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::app {

/// What to open for a mail or web address the user typed; nothing is to be done when url is empty.
/// failureText is the message for a failed opening.
struct LinkAddress
{
    QString url;
    QString failureText;
};

/// "mailto:" + address; an address without "@" is refused.
Result<LinkAddress> mailLink(const QString &address);
/// "http://" + address unless it already names http or https.
LinkAddress webLink(const QString &address);

} // namespace tekvora::app
