/*
 * Returns the first non-empty value of USER, LOGNAME and USERNAME. Otherwise it returns the passwd
 * name of the real user id, or an empty string if that user has no entry.
 */
#include "platform/AccountName.h"

#include <pwd.h>
#include <unistd.h>

namespace tekvora::platform {

QString accountName()
{
    for (const char *name : {"USER", "LOGNAME", "USERNAME"})
        if (const QString user = qEnvironmentVariable(name); !user.isEmpty())
            return user;
    const passwd *account = ::getpwuid(::getuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

} // namespace tekvora::platform
