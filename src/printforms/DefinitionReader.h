#pragma once

#include "app/Result.h"

#include <QStringList>

namespace tekvora::report {
class Report;
}

namespace tekvora::printforms {

/// Applies the lines of a definition file to the report: print options (reset first), margins,
/// paper length and one block of properties per element, each band becoming the container of
/// the elements read after it. Names and keys that match nothing are passed over, unreadable
/// numbers count 0.
void applyDefinition(report::Report &report, const QStringList &lines);

/// Reads the definition file (Windows-1252, or UTF-8) and applies it. A file that cannot be read
/// leaves the built-in layout, with the print options reset, and fails with the note for the user.
app::Result<> applyDefinitionFile(report::Report &report, const QString &path);

} // namespace tekvora::printforms
