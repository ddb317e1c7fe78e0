#pragma once

#include <QString>

namespace tekvora::plan::texts {

inline QString planNotRead(const QString &detail)
{
    return QStringLiteral("Die Objektplanung konnte nicht gelesen werden:\n") + detail;
}
inline const QString siteNumberExpected = QStringLiteral("--site braucht eine Objektnummer.");

} // namespace tekvora::plan::texts
