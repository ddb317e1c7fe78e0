#pragma once

class QProcess;

namespace tekvora::platform {

/// Makes the process that `process` starts end together with this program, also when this program is
/// killed or crashes (a helper such as the demo's scanner emulator must not stay behind). Call before start.
void endWithThisProgram(QProcess &process);

} // namespace tekvora::platform
