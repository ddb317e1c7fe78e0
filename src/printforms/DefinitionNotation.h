#pragma once

#include "report/ReportElement.h"

#include <QString>

// How definition files write values, and how their readers read them back.
namespace tekvora::printforms {

/// "true" or "false".
QString truthText(bool value);
/// True exactly when the trimmed value reads TRUE in any case.
bool truthValue(const QString &value);
/// The trimmed value as a decimal integer; 0 when it is none.
int numberValue(const QString &value);

/// "taLeftJustify", "taRightJustify" or "taCenter".
QString alignmentText(report::Alignment alignment);
/// "TALEFTJUSTIFY" left, "TARIGHTJUSTIFY" right, anything else centred (any case).
report::Alignment alignmentValue(const QString &value);

/// "psSolid" ... "psInsideFrame".
QString frameStyleText(report::FrameStyle style);
/// The style of that name (any case); solid for an unknown name.
report::FrameStyle frameStyleValue(const QString &value);

/// "[Bold,Italic]", "[]" for none.
QString fontStyleText(const report::FontStyle &style);
/// Each style whose name the value contains, in any case and with any separators.
report::FontStyle fontStyleValue(const QString &value);

} // namespace tekvora::printforms
