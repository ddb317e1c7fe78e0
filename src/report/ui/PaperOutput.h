#pragma once

#include "app/Result.h"

namespace tekvora::report {

class ReportLayout;

/// Prints every page of the layout (laying out what is still missing) on the printer its print
/// options choose: the installed printer of that position, else the default printer; the paper
/// bin of the first page becomes the paper source.
app::Result<void> printOnPaper(ReportLayout &layout);

} // namespace tekvora::report
