#pragma once

#include <functional>

namespace tekvora::ftp {

/// Runs a blocking step (network, enciphering) on a worker thread and lets the window's events flow until
/// it is done, so the window repaints and its Abort button works. The step must not touch widgets.
void runKeepingEventsFlowing(const std::function<void()> &step);

} // namespace tekvora::ftp
