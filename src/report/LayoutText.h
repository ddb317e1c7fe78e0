#pragma once

#include <QStringList>

namespace tekvora::report {

class ReportLayout;

/// What a layout prints, one line per placed item, for tests and the command line: page number,
/// element name, kind, left, top, width and height in millimetres with two decimals, and the
/// text, separated by tabs. Rich text shows as its plain text, pictures as "[Bild WxH]"; line
/// breaks inside a text show as "\n". Finishes the layout.
QStringList layoutLines(ReportLayout &layout);

} // namespace tekvora::report
