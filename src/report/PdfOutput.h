#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::app {
class ProgressSink;
}

namespace tekvora::report {

class ReportLayout;

/// Writes every page of the layout (laying out what is still missing) into a PDF at the report's
/// paper size, with its fonts embedded. An existing file is replaced only once the new one is complete.
app::Result<void> writePdf(ReportLayout &layout, const QString &path, app::ProgressSink *progress = nullptr);

} // namespace tekvora::report
