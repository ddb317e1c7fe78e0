#pragma once

namespace tekvora::report {

/// Designer pixels per millimetre: the unit of every element geometry in reports and print-form definitions.
inline constexpr double kPixelsPerMm = 3.8;

} // namespace tekvora::report
