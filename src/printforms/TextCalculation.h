#pragma once

#include "app/Result.h"

#include <QString>

#include <optional>

namespace tekvora::printforms {

/// "Berechnen" of the text editor: the amounts written directly behind an "@" (blanks, digits, "+", "-"
/// and "," as decimal point; anything else, a full stop too, ends the amount) alternate as quantity and
/// price across the whole text; each quantity × price is added and the sum rounded to cents after each
/// addition. An amount that cannot be read counts 0 and still takes its turn. Nothing (nullopt) when
/// no price followed a quantity; an error when the sum is too large for a number.
app::Result<std::optional<double>> sumOfAmounts(const QString &text);

} // namespace tekvora::printforms
