#pragma once

#include <QJsonObject>

namespace tekvora::report {
class Report;
}

namespace tekvora::printforms {

/// The report's element model as the command line shows it: name, margins in millimetres, paper,
/// print options and every element with its kind, container and the properties its kind has in
/// definition files, named by their keys there ("Enabled", "FontStyle", ...).
QJsonObject reportModelJson(const report::Report &report);

} // namespace tekvora::printforms
