#pragma once

#include <QString>

namespace tekvora::platform {

/// The name of the person using the program: the login name the session gives ($USER, $LOGNAME, %USERNAME%),
/// else the system's account of this process, so a process started without a login (a service, cron) still
/// names one.
QString accountName();

} // namespace tekvora::platform
