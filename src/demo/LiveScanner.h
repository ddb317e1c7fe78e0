#pragma once

#include "app/Result.h"
#include "demo/DemoScans.h"

#include <QProcess>

namespace tekvora::app {
class ClientDirs;
}

namespace tekvora::demo {

struct DemoCatalog;

/// Today's live shift: the live crew's first shift as planned for today (or for the last day with work, on a
/// day off), moved earlier when it would still be running at `now`, so it has just ended.
QList<DemoScan> liveShiftScans(const DemoCatalog &catalog, quint64 seed, const QDateTime &now);

/// The scanner emulator program: beside this program, else on the PATH; empty when there is none.
QString scannerEmulatorProgram();

/// The demo's scanner: the emulator program on a pseudo-terminal, holding today's live shift under the live
/// crew's device id, with "Scandata.ini" pointing at it. It ends with this object, and with the program.
class LiveScanner
{
public:
    LiveScanner() = default;
    ~LiveScanner();
    LiveScanner(const LiveScanner &) = delete;
    LiveScanner &operator=(const LiveScanner &) = delete;

    /// Starts `program` with the live shift; the device path of its pseudo-terminal, or why it failed
    /// (a "Scandata.ini" that cannot point at it, too).
    app::Result<QString> start(const QString &program, const app::ClientDirs &dirs, const DemoCatalog &catalog,
                               quint64 seed, const QDateTime &now);
    void stop();

private:
    QProcess m_process;
};

} // namespace tekvora::demo
