#include "ftp/FtpHost.h"

#include "ftp/FtpTexts.h"

#include <QUrl>

#include <algorithm>

namespace tekvora::ftp {

namespace {

bool isHostCharacter(QChar c)
{
    // The colon lets an IPv6 address pass once its brackets are removed.
    return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':';
}

QString encodedPath(const QString &path)
{
    QStringList parts;
    // Empty parts are dropped, so "/backup//daily/" becomes "backup/daily". The slashes between
    // parts are not encoded.
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    return parts.join(u'/');
}

} // namespace

QString FtpEndpoint::url(const QString &directory, const QString &fileName) const
{
    // Any colon in the host marks an IPv6 address, which needs brackets before the port. The port
    // is 21 when none was given.
    const QString hostPart = host.contains(u':') ? u'[' + host + u']' : host;
    QString result = QStringLiteral("ftp://") + hostPart + u':' + QString::number(port) + u'/';
    const QString dir = encodedPath(directory);
    if (!dir.isEmpty())
        result += dir + u'/';
    if (!fileName.isEmpty())
        result += QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    return result;
}

app::Result<FtpEndpoint> parseFtpHost(const QString &text)
{
    QString rest = text.trimmed();
    // The trimmed text is kept unchanged for the error messages.
    const QString shown = rest;
    if (rest.isEmpty())
        return app::failure(texts::noHost);
    if (std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isSpace(); }))
        return app::failure(texts::hostWithBlanks.arg(shown));

    FtpEndpoint endpoint;
    if (rest.startsWith(QLatin1String("ftps://"), Qt::CaseInsensitive)) {
        endpoint.tls = true;
        rest = rest.mid(7);
    } else if (rest.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) {
        rest = rest.mid(6);
    }
    if (rest.endsWith(u'/'))
        rest.chop(1);
    if (rest.contains(QLatin1String("://")))
        return app::failure(texts::hostInvalid.arg(shown));

    // "[v6address]:port" or "name:port"; the port is optional.
    QString portText;
    bool hasPort = false;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        const QString after = close < 0 ? QString() : rest.mid(close + 1);
        if (close < 0 || (!after.isEmpty() && !after.startsWith(u':')))
            return app::failure(texts::hostInvalid.arg(shown));
        endpoint.host = rest.mid(1, close - 1);
        hasPort = !after.isEmpty();
        portText = after.mid(1);
    } else {
        const qsizetype colon = rest.indexOf(u':');
        // With no colon, colon is -1, and left(-1) gives the whole text.
        endpoint.host = rest.left(colon);
        hasPort = colon >= 0;
        portText = hasPort ? rest.mid(colon + 1) : QString();
        if (endpoint.host.contains(u':'))
            return app::failure(texts::hostInvalid.arg(shown));
    }
    if (endpoint.host.isEmpty() || !std::all_of(endpoint.host.begin(), endpoint.host.end(), isHostCharacter))
        return app::failure(texts::hostInvalid.arg(shown));
    if (hasPort) {
        const bool digitsOnly =
            !portText.isEmpty() && std::all_of(portText.begin(), portText.end(), [](QChar c) { return c.isDigit(); });
        // More than five digits is refused before toInt, so a long digit string cannot overflow.
        // For example, "host:021" gives port 21, while "host:0" and "host:70000" are refused.
        const int port = digitsOnly && portText.size() <= 5 ? portText.toInt() : 0;
        if (port < 1 || port > 65535)
            return app::failure(texts::hostBadPort.arg(shown));
        endpoint.port = port;
    }
    return endpoint;
}

} // namespace tekvora::ftp
