#pragma once

#include "app/Result.h"

#include <QStringList>

namespace tekvora::report {
class Report;
}

namespace tekvora::printforms {

/// The definition file of the report as the designer saves it: the options line, the four margins
/// in designer pixels, "FRMTITLE:" with the report's title, then one block per element in
/// component order (a line of "=" before each plain band, a line of "-" after each block).
QStringList definitionLines(const report::Report &report);

/// Writes definitionLines in Windows-1252 with CR LF; the old file stays until the new one is complete.
app::Result<void> writeDefinitionFile(const report::Report &report, const QString &path);

} // namespace tekvora::printforms
