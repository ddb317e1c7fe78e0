#pragma once

#include "cli/CliCommand.h"

namespace tekvora::stats {

/// tekvora-cli print stats: marks the rows of a statistics view as the main window shows them
/// and prints the report a form of the view's group selects.
int runPrintStats(cli::CliContext &ctx, const QStringList &args);

} // namespace tekvora::stats
