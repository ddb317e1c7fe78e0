#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::ftp {

/// Where an account's host field points: "name" and "name:port" are plain FTP, "ftps://name[:port]"
/// is FTP with explicit TLS (AUTH TLS) and certificate verification.
struct FtpEndpoint
{
    QString host; ///< IPv6 addresses without brackets
    int port = 21;
    bool tls = false;

    /// The URL of a directory below the login directory ("" for the login directory itself) and,
    /// optionally, a file in it; every path part percent-encoded.
    QString url(const QString &directory, const QString &fileName = {}) const;
};

/// Reads the host field; blanks, a bad port or characters no host name has are refused with a message.
app::Result<FtpEndpoint> parseFtpHost(const QString &text);

} // namespace tekvora::ftp
