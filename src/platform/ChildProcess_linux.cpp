#include "platform/ChildProcess.h"

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

namespace tekvora::platform {

void endWithThisProgram(QProcess &process)
{
    // Runs in the child between fork and exec: the kernel sends SIGTERM when the parent ends.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

} // namespace tekvora::platform
