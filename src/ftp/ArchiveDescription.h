#pragma once

#include <QString>

namespace tekvora::ftp {

/// What the transfer list says about an archive name: "Hilfsdaten vom 31.01.2006 Version 002" for
/// FB20060131Hv002.CC9, "Unbekanntes Sicherungsformat" for any name that is not a backup archive's.
QString describeArchiveName(const QString &name);

} // namespace tekvora::ftp
