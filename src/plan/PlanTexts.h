#pragma once

#include <QString>

namespace tekvora::plan::texts {

inline QString planNotRead(const QString &detail)
{
    return QStringLiteral("Die Objektplanung konnte nicht gelesen werden:\n") + detail;
}

} // namespace tekvora::plan::texts
