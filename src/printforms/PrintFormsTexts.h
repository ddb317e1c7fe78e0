#pragma once

#include <QString>

// The print forms' messages, spelled once.
namespace tekvora::printforms::texts {

inline QString layoutNotLoaded(const QString &path)
{
    return QStringLiteral("Formularlayout konnte nicht aus\r") + path + QStringLiteral("\rgeladen werden!\r")
           + QStringLiteral("Voreinstellungen werden verwendet");
}

inline QString reportNotAssigned(int formType)
{
    return QStringLiteral("Basis-Report nicht zugewiesen GetControlList(") + QString::number(formType) + u')';
}

inline QString fileNotCreated(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht erzeugt werden!").arg(path);
}

} // namespace tekvora::printforms::texts
